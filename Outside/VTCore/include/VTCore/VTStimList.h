#pragma once
#include <VTCore/PublicDataSummaryForListItem.h>
#include <VTCore/VTElementT.h>

#include <NonPersistentHelpers/VTLinkT.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

class wxStringTokenizer;

namespace Vantrel {

// One item of a stimulus list: its text, or for file lists the file as stored
// (relative to the document's folder or absolute).
struct VTStimListItem
{
    std::uint32_t id = 0;  // unique within the list, never 0
    wxString text;
    std::vector<std::uint32_t> tagIDs;
    // How many other items name the same file; worked out, never stored.
    std::uint64_t duplicationCount = 0;
    bool operator==(const VTStimListItem& o) const { return id == o.id && text == o.text && tagIDs == o.tagIDs; }
};

// One sublist: a share of the list's items, in list order after the sublists before it.
struct VTSublist
{
    wxString name;
    // Hundredths of a percent of the list's items (3333 = 33.33 %), 0..10000.
    std::uint32_t shareHundredths = 0;
    std::uint32_t tagID = 0;  // a tag of every item of the sublist, 0 for none
    bool operator==(const VTSublist& o) const
    {
        return name == o.name && shareHundredths == o.shareHundredths && tagID == o.tagID;
    }
};

// What the sublist editor writes besides the name.
struct GuiInfoForSublist
{
    double fraction = 0;  // 0.25 = 25 %
    std::uint32_t tagID = 0;
};

// A sublist as the editors read it.
struct VTSublistSummary
{
    double fraction = 0;
    std::uint32_t tagID = 0;
    std::int32_t itemCount = 0;
    wxString name;
};

// The positions of one sublist's items in the list.
struct VTSublistRange
{
    std::size_t first = 0;
    std::size_t count = 0;
};

// A stimulus list: texts or files of one kind (the event type that presents them).
class VTStimList : public VTElementT<VTStimList>
{
public:
    // The code that makes a list hold its items itself (texts, passages, event codes).
    static constexpr int kInternalListCode = 2002;
    // A divided list has this many sublists at least and at most (0: not divided).
    static constexpr std::size_t kMinSublists = 2;
    static constexpr std::size_t kMaxSublists = 10;
    static constexpr std::uint32_t kWholeListHundredths = 10000;
    // How the sublist of a run is chosen.
    enum SublistRandomization
    {
        SublistPerRun = 0,
        SublistPerGroup = 1
    };

    // A copy of every item, to be put back after a rejected edit.
    class OpaqueSafeCopyAllItems
    {
        friend class VTStimList;
        std::vector<VTStimListItem> m_Items;
        std::uint32_t m_NextItemID = 1;
    };

    explicit VTStimList(VTExperiment* experiment);
    VTStimList(const VTStimList& source, VTExperiment* experiment = nullptr);
    static const ElementFieldTable& FieldTable();
    // The next item id stays above every item's, whatever the document said.
    void AfterFieldsRead() override;
    // Committed items: the events presenting the list forget rows of removed items.
    void AfterSettingsCommitted(const Minimal_VTElement& source) override;

    // The kind: the id of the event type that presents the list (0 until set).
    virtual int GetPlugInID() const { return m_PlugInID; }
    void SetFilePlugInID(int kind) { m_PlugInID = kind; }
    bool HasValidPluginID() const { return m_PlugInID > 0; }
    bool IsFileList() const;
    // A list made with kInternalListCode holds its items itself; every list here
    // does, so only the code is checked.
    bool CreateNewListInternally(int code) { return code == kInternalListCode; }
    const wxString& GetDescription() const { return m_Description; }
    void SetDescription(const wxString& d) { m_Description = d; }
    // A text made for the list is taken as it is, not copied (a description may be long).
    void SetDescription(wxString&& d) { m_Description.swap(d); }

    std::size_t GetItemCount() const { return m_Items.size(); }
    const VTStimListItem& GetItem(std::size_t i) const { return m_Items.at(i); }
    const std::vector<VTStimListItem>& GetItems() const { return m_Items; }
    // Appends; returns the new item's id.
    std::uint32_t AddTextItem(const wxString& text);
    std::uint32_t AddFileItem(const wxString& path);
    // Appends one item per text, each with a fresh id (one pass, however many).
    void AddTextItems(const std::vector<wxString>& texts);
    // Appends an item keeping its id (loading); false when the id is 0 or taken.
    bool AddItemWithID(const VTStimListItem& item);
    // Replaces every item; false and nothing changed when an id is 0, too large or repeated.
    bool SetItems(const std::vector<VTStimListItem>& items);
    bool ChangeTextItemAtPosition(unsigned long pos, const wxString& text);
    // Removing items of a list in the experiment also removes the correct-response
    // rows that events presenting the list kept for them. Item ids are not reused.
    bool RemoveAndDestroyItemAtPosition(std::size_t pos);
    void RemoveAndDestroyAllItems();
    bool SwapItems(std::size_t a, std::size_t b);
    bool SetItemTagIDs(std::size_t pos, const std::vector<std::uint32_t>& tagIDs);
    int GetItemIndexByID(std::uint32_t id) const;

    // ---- Items as the editors see them
    // One summary per item in list order: file lists show the file name as display
    // text and the folder and path beside it; text lists their text, line breaks shown
    // as blanks.
    virtual void GetItemSummaries(std::vector<PublicDataSummaryForListItem>& out) const;
    // The item's tags (type 12 links); empty for an unknown item.
    VTUsedElements GetTagsOfItem(std::uint32_t itemID) const;
    // Attaches the tag to the item in place of the item's other tag of the same set.
    bool TagListItemWithThisTag(std::uint32_t itemID, const VTElement* tag);
    // One item per token in token order. An item whose text comes again keeps its
    // id and tags (the first unused item with that text); other tokens become new
    // items; items left over are removed.
    void ReconcileItemsAgainstTokenSequence(wxStringTokenizer& tokens);
    std::shared_ptr<OpaqueSafeCopyAllItems> GetOpaqueCheckpointForPossibleLaterRestoration() const;
    void RestoreListContentToPriorCheckpoint(const OpaqueSafeCopyAllItems& checkpoint);
    // Each item's count of other items naming the same file. The first argument is
    // a stand-in for streamed items (none here); `progress` is told (done, total)
    // and may stop the count by returning false.
    void RecalculateDuplicationCountsOnEachItem(std::nullptr_t,
                                                const std::function<bool(std::size_t, std::size_t)>& progress = {});
    // The positions in `sortedPaths` of paths that are already items of the list.
    std::set<std::size_t>
    WhichIndicesInTheGivenArrayDuplicateCurrentListContent(const std::vector<wxString>& sortedPaths) const;

    // ---- Sublists
    const std::vector<VTSublist>& GetSublists() const { return m_Sublists; }
    std::vector<VTSublistSummary> GetAllSublists() const;
    // False while synchronised: the sublists are then the partner's.
    bool RemoveAllSublists();
    // Appends one; false past kMaxSublists or while synchronised.
    bool CreateSublist(const wxString& name, double fraction);
    // False for an index out of range. While synchronised the size stays the partner's.
    bool SetSublistInfoForIndex(std::size_t index, const wxString& name, const GuiInfoForSublist& info);
    int GetSublistRandomizationType() const { return m_SublistRandomization; }
    void SetSublistRandomizationType(int type) { m_SublistRandomization = type; }
    // The list whose sublists this one follows, 0 when none.
    std::uint32_t GetSyncSenseiID() const { return m_SyncPartnerID; }
    // Follows `partner`'s sublists (their count, names and sizes; this list's tags stay
    // where it has sublists). Refused (false, nothing changed) for this list itself, a
    // list without 2 to 10 sublists, or a list that follows another. Null ends it.
    bool SyncSublistsToGivenStimList(const VTStimList* partner);
    // Takes the partner's sublists again after an edit; false when the partner
    // cannot be found or followed (the list is left as it was). A run reads the
    // partner's sublists itself, so a list that was not brought up to date still
    // runs with its partner's.
    bool ClearSublistLinksAndResyncIfNeeded();
    // Items per sublist: its share of the item count, rounded to the nearest.
    std::size_t GetSublistItemCount(std::size_t index) const;
    VTSublistRange GetSublistItemRange(std::size_t index) const;
    std::size_t NumOfListItemsUsedBySublists() const;
    // The sizes add up to 100 % at most (three times 33.33 % does).
    bool SublistSizesAreOk_FinalCountWins() const;
    static std::uint32_t HundredthsOfFraction(double fraction);
    // Whether a count of sublists may be stored.
    static bool SublistCountIsValid(std::size_t count)
    {
        return count == 0 || (count >= kMinSublists && count <= kMaxSublists);
    }

private:
    void NoteItemID(std::uint32_t id);
    // The next free id, counting upwards from the counter; it joins `taken`.
    std::uint32_t TakeFreeItemID(std::unordered_set<std::uint32_t>& taken);
    std::unordered_set<std::uint32_t> ItemIDsInUse() const;
    void ForgetRowsOfRemovedItems();
    void TakeSublistsOf(const VTStimList& partner);
    const VTStimList* FindSyncPartner() const;
    // This list and the lists that follow it take their partners' sublists again.
    void ResyncSublistsOfTheExperiment();

    int m_PlugInID = 0;
    wxString m_Description;
    std::vector<VTStimListItem> m_Items;
    std::uint32_t m_NextItemID = 1;
    std::vector<VTSublist> m_Sublists;
    int m_SublistRandomization = SublistPerRun;
    std::uint32_t m_SyncPartnerID = 0;
};

}  // namespace Vantrel
