#pragma once
// What the participant input dialog's suites share: an experiment on the keyboard, a
// host window, the input plug-ins of a folder loaded, the dialog opened with a
// script (the queue answers what it opens), and the dialog's devices list and the
// selected device's responses list and buttons worked with real clicks.

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTPanels.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTPlugIn.h>

#include <functional>
#include <memory>

#include "DialogQueue.h"
#include "EditorDriver.h"
#include "TestSupport.h"

class ParticipantInputFixture : public ::testing::Test
{
protected:
    explicit ParticipantInputFixture(const char* plugInFolder) : m_PlugInFolder(plugInFolder) {}

    void SetUp() override
    {
        EditorDriver::LoadProgramResources();
        Vantrel::RegisterRuntimeWithCore();
        TestSupport::ClearLog();
        ASSERT_TRUE(Vantrel::VTPlugIn::LocateAllInFolder(m_PlugInFolder, nullptr));
        experiment = std::make_unique<Vantrel::VTExperiment>();
        experiment->LoadInputPluginByID(Vantrel::InputPlugIn::Keyboard);
        experiment->Modify(false);
        host = new wxFrame(nullptr, wxID_ANY, "Host", wxPoint(0, 0), wxSize(200, 100));
        host->Show();
    }
    void TearDown() override
    {
        host->Destroy();
        TestSupport::WaitForDestroyedWindows();
        experiment.reset();
        Vantrel::VTPlugIn::DeleteAllObjects();
    }

    // Opens the dialog; `script` works it (`nested` answers what it opens) and ends it.
    void Open(std::function<void(Vantrel::VTParticipantInputDlg&)> script)
    {
        DialogQueue queue;
        queue.Then([&](wxDialog& dialog) {
            auto* input = dynamic_cast<Vantrel::VTParticipantInputDlg*>(&dialog);
            ASSERT_TRUE(input);
            nested = &queue;
            script(*input);
            nested = nullptr;
            if (dialog.IsShown()) EditorDriver::Click(dialog, "wxID_CANCEL");
        });
        Vantrel::VTParticipantInputDlg::LaunchModalParticipantInputDlg(host, experiment.get());
    }
    static Vantrel::VTListCtrlCheckableSimple* Devices(wxDialog& dialog)
    {
        return dynamic_cast<Vantrel::VTListCtrlCheckableSimple*>(EditorDriver::Find(dialog, "list_available"));
    }
    // The devices list's row whose name contains `name`.
    static long RowOf(wxDialog& dialog, const wxString& name)
    {
        auto* devices = Devices(dialog);
        for (long row = 0; devices && row < devices->GetItemCount(); ++row)
            if (devices->GetItemText(row).Contains(name)) return row;
        ADD_FAILURE() << "no device " << name;
        return -1;
    }
    // A click on the row's check box (`onIcon`) or on its name.
    static void ClickRow(wxListCtrl* list, long row, bool onIcon)
    {
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->IsShownOnScreen(); }));
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(row, r, wxLIST_RECT_BOUNDS));
        TestSupport::PauseBetweenClicks();
        wxUIActionSimulator sim;
        sim.MouseMove(list->ClientToScreen(wxPoint(onIcon ? r.x + 9 : r.x + 60, r.y + r.height / 2)));
        TestSupport::DeliverInput();
        sim.MouseClick();
        TestSupport::DeliverInput();
        EditorDriver::Settle();
    }
    static wxWindow* SelectedPage(wxDialog& dialog)
    {
        auto* main = dynamic_cast<VTPanelSwitcher*>(EditorDriver::Find(dialog, "panel_switcher_main"));
        return main ? main->GetSelectedPage() : nullptr;
    }
    // The selected device's responses list and one of its buttons.
    static Vantrel::VTSimpleListView* ResponsesList(wxDialog& dialog)
    {
        wxWindow* page = SelectedPage(dialog);
        return page ? dynamic_cast<Vantrel::VTSimpleListView*>(wxWindow::FindWindowByName("list", page)) : nullptr;
    }
    static void ClickPanelButton(wxDialog& dialog, const char* name)
    {
        wxWindow* button = wxWindow::FindWindowByName(name, SelectedPage(dialog));
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return button->IsShownOnScreen() && button->IsEnabled(); })) << name;
        TestSupport::ClickWindow(button);
        EditorDriver::Settle();
    }
    std::vector<Vantrel::VTResponse*> ResponsesOf(int plugin)
    {
        std::vector<Vantrel::VTResponse*> found;
        Vantrel::VTElementsList& all = experiment->GetElementsOfType(Vantrel::ElementType::Response);
        for (size_t i = 0; i < all.Size(); ++i)
            if (auto* r = dynamic_cast<Vantrel::VTResponse*>(all[i]))
                if (r->GetPlugInID() == plugin) found.push_back(r);
        return found;
    }
    std::vector<wxString> ResponseNames(int plugin)
    {
        std::vector<wxString> names;
        for (Vantrel::VTResponse* r : ResponsesOf(plugin)) names.push_back(r->GetName());
        return names;
    }

    std::unique_ptr<Vantrel::VTExperiment> experiment;
    wxFrame* host = nullptr;
    DialogQueue* nested = nullptr;

private:
    const char* m_PlugInFolder;
};
