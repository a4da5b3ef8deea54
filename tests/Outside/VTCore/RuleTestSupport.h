#pragma once
// Shared by the rule and feedback model tests: a named element appended to an
// experiment, a document saved in a folder of its own; the forms are RuleForms'.

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/VTExperiment.h>

#include "RuleForms.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace RuleTests {

using RuleForms::Action;

template <class T>
T* Add(Vantrel::VTExperiment& x, const wxString& name)
{
    auto* el = new T(&x);
    el->SetName(name);
    EXPECT_TRUE(x.GetElementsOfType(el->GetElementType()).AddElement(el, -1));
    return el;
}

// Saves the experiment as `name` in a new folder named after `folder`; the file's path.
inline wxString SaveInNewFolder(Vantrel::VTExperiment& x, const char* folder, const char* name)
{
    const wxString file = wxString::FromUTF8(TestSupport::MakeTempFolder(folder) + "/" + name);
    EXPECT_TRUE(x.OnSaveDocument(file)) << TestSupport::LogAsText();
    return file;
}

// Writes `saved` (a whole document) to `file` with `spoil` applied to each element that
// `pick` chooses, and expects opening it to fail with a message that names the element
// (`where`, e.g. "(rule, id") and contains `message`.
inline void ExpectSpoiledDocumentRefused(const wxString& file, const QJsonObject& saved,
                                         const std::function<bool(const QJsonObject&)>& pick,
                                         const std::function<void(QJsonObject&)>& spoil, const wxString& where,
                                         const char* message, const char* what)
{
    QJsonObject root = saved;
    QJsonArray elements = root["elements"].toArray();
    for (int i = 0; i < elements.size(); ++i) {
        QJsonObject el = elements[i].toObject();
        if (!pick(el)) continue;
        spoil(el);
        elements[i] = el;
    }
    root["elements"] = elements;
    ASSERT_TRUE(TestSupport::WriteWholeFile(file, QJsonDocument(root).toJson().toStdString()));
    TestSupport::ClearLog();
    Vantrel::VTExperiment loaded;
    EXPECT_FALSE(loaded.OnOpenDocument(file)) << what;
    EXPECT_TRUE(TestSupport::LogContains(where)) << what << "\n" << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::LogContains(wxString::FromUTF8(message))) << what << "\n" << TestSupport::LogAsText();
}

}  // namespace RuleTests
