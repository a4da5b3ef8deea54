#pragma once
// Adds a named element of a class to an experiment, as the model suites build theirs.

#include <VTCore/VTExperiment.h>

#include <NonPersistentHelpers/VTElementsList.h>

#include <gtest/gtest.h>

template <class T>
T* Add(Vantrel::VTExperiment& x, const wxString& name)
{
    auto* el = new T(&x);
    el->SetName(name);
    EXPECT_TRUE(x.GetElementsOfType(el->GetElementType()).AddElement(el, -1));
    return el;
}
