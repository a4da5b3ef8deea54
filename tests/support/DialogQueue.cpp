/*
 * Answers modal dialogs through a wxModalDialogHook that registers on construction and takes its
 * queued entries front first: an entry from Answer returns its id without showing the dialog, one
 * from Then shows it and hands it to TestSupport::ScriptShownDialog. Dialogs in the shared
 * LeftAlone set pass through every queue uncounted.
 */
#include "DialogQueue.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include <set>

namespace {

std::set<const wxDialog*>& LeftAlone()
{
    static std::set<const wxDialog*> dialogs;
    return dialogs;
}

}  // namespace

DialogQueue::DialogQueue() { Register(); }

DialogQueue::~DialogQueue()
{
    Unregister();
    EXPECT_TRUE(m_Entries.empty()) << m_Entries.size() << " expected dialogs never opened";
}

DialogQueue& DialogQueue::Then(std::function<void(wxDialog&)> script)
{
    m_Entries.push_back({std::move(script), wxID_NONE});
    return *this;
}

DialogQueue& DialogQueue::Answer(int id)
{
    m_Entries.push_back({{}, id});
    return *this;
}

void DialogQueue::LeaveAlone(const wxDialog* dialog, bool leave)
{
    if (leave)
        LeftAlone().insert(dialog);
    else
        LeftAlone().erase(dialog);
}

int DialogQueue::Enter(wxDialog* dialog)
{
    // wxID_NONE lets the dialog show as usual, untouched by this queue.
    if (LeftAlone().count(dialog) != 0) return wxID_NONE;
    ++m_Opened;
    m_LastTitle = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        m_Messages.push_back(box->GetMessage() + " | " + m_LastTitle);
    // Cancelling ends a dialog nothing expected instead of leaving it waiting.
    if (m_Entries.empty()) {
        ADD_FAILURE() << "an unexpected dialog opened: " << m_LastTitle;
        return wxID_CANCEL;
    }
    Entry entry = std::move(m_Entries.front());
    m_Entries.pop_front();
    if (!entry.script) return entry.answer;
    TestSupport::ScriptShownDialog(dialog, std::move(entry.script));
    return wxID_NONE;
}
