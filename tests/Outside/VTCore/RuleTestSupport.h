#pragma once
// Shared by the rule and feedback model tests: a named element appended to an
// experiment, an action form, a document saved in a folder of its own.

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/VTExperiment.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace RuleTests {

template <class T>
T* Add(Vantrel::VTExperiment& x, const wxString& name)
{
    auto* el = new T(&x);
    el->SetName(name);
    EXPECT_TRUE(x.GetElementsOfType(el->GetElementType()).AddElement(el, -1));
    return el;
}

// An action form of that type on that target with that operation.
inline Vantrel::OrderFormForActionCreation Action(int type, int target = -1, int operation = -1)
{
    Vantrel::OrderFormForActionCreation form;
    form.actionType = type;
    form.target = target;
    form.operation = operation;
    return form;
}

// Saves the experiment as `name` in a new folder named after `folder`; the file's path.
inline wxString SaveInNewFolder(Vantrel::VTExperiment& x, const char* folder, const char* name)
{
    const wxString file = wxString::FromUTF8(TestSupport::MakeTempFolder(folder) + "/" + name);
    EXPECT_TRUE(x.OnSaveDocument(file)) << TestSupport::LogAsText();
    return file;
}

}  // namespace RuleTests
