// Sublists of a stimulus list: sizes in hundredths of a percent, items given out in
// list order, and the following of another list's sublists.
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>

#include <NonPersistentHelpers/VTElementsList.h>

#include <cmath>

namespace Vantrel {

std::uint32_t VTStimList::HundredthsOfFraction(double fraction)
{
    // Non-finite or non-positive fractions give 0, and 1 or more gives the whole list. Otherwise
    // the fraction is rounded: 0.33333 gives 3333.
    if (!std::isfinite(fraction) || fraction <= 0) return 0;
    if (fraction >= 1) return kWholeListHundredths;
    return std::uint32_t(std::lround(fraction * kWholeListHundredths));
}

std::vector<VTSublistSummary> VTStimList::GetAllSublists() const
{
    std::vector<VTSublistSummary> all;
    for (std::size_t i = 0; i < m_Sublists.size(); ++i) {
        const VTSublist& s = m_Sublists[i];
        all.push_back(
            {double(s.shareHundredths) / kWholeListHundredths, s.tagID, std::int32_t(GetSublistItemCount(i)), s.name});
    }
    return all;
}

bool VTStimList::RemoveAllSublists()
{
    // A list that follows a partner cannot change its sublists here, and false is returned.
    if (m_SyncPartnerID != 0) return false;
    m_Sublists.clear();
    return true;
}

bool VTStimList::CreateSublist(const wxString& name, double fraction)
{
    if (m_SyncPartnerID != 0 || m_Sublists.size() >= kMaxSublists) return false;
    // A new sublist starts with tag 0.
    m_Sublists.push_back({name, HundredthsOfFraction(fraction), 0});
    return true;
}

bool VTStimList::SetSublistInfoForIndex(std::size_t index, const wxString& name, const GuiInfoForSublist& info)
{
    if (index >= m_Sublists.size()) return false;
    VTSublist& s = m_Sublists[index];
    // The name and tag are always set, but the share only changes when the list follows no
    // partner, so a following list keeps its partner's shares.
    s.name = name;
    s.tagID = info.tagID;
    if (m_SyncPartnerID == 0) s.shareHundredths = HundredthsOfFraction(info.fraction);
    return true;
}

// Rounded to the nearest item, halves upwards, in whole numbers so that the
// editors and the run count alike.
std::size_t VTStimList::GetSublistItemCount(std::size_t index) const
{
    if (index >= m_Sublists.size()) return 0;
    const unsigned long long n = m_Items.size();
    // Integer rounding, with the whole list as 10000 hundredths: 10 items at 2500 gives (25000 +
    // 5000) / 10000 = 3, and 7 items give (17500 + 5000) / 10000 = 2.
    return std::size_t((n * m_Sublists[index].shareHundredths + kWholeListHundredths / 2) / kWholeListHundredths);
}

VTSublistRange VTStimList::GetSublistItemRange(std::size_t index) const
{
    VTSublistRange range;
    // Sublists take consecutive runs of items in list order, so each one starts where the counts
    // before it end. With counts 3, 3, 4, index 2 starts at 6.
    for (std::size_t i = 0; i < index && i < m_Sublists.size(); ++i) range.first += GetSublistItemCount(i);
    range.count = GetSublistItemCount(index);
    return range;
}

std::size_t VTStimList::NumOfListItemsUsedBySublists() const
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < m_Sublists.size(); ++i) used += GetSublistItemCount(i);
    return used;
}

bool VTStimList::SublistSizesAreOk_FinalCountWins() const
{
    unsigned long long total = 0;
    for (const VTSublist& s : m_Sublists) total += s.shareHundredths;
    // Compares the raw shares with the whole list; rounding of item counts plays no part.
    return total <= kWholeListHundredths;
}

void VTStimList::TakeSublistsOf(const VTStimList& partner)
{
    std::vector<VTSublist> taken = partner.m_Sublists;
    // Names and shares come from the partner, while tags are kept by position. A position this
    // list did not have before gets tag 0.
    for (std::size_t i = 0; i < taken.size(); ++i) taken[i].tagID = i < m_Sublists.size() ? m_Sublists[i].tagID : 0;
    m_Sublists = taken;
}

bool VTStimList::SyncSublistsToGivenStimList(const VTStimList* partner)
{
    // A null partner ends the following and leaves the current sublists as they are.
    if (!partner) {
        m_SyncPartnerID = 0;
        return true;
    }
    // Refuses this list itself, a partner that follows a list of its own (so chains never form),
    // and a partner without a valid set of sublists.
    if (partner == this || partner->GetID() == GetID() || partner->m_SyncPartnerID != 0 ||
        partner->m_Sublists.empty() || !SublistCountIsValid(partner->m_Sublists.size()))
        return false;
    TakeSublistsOf(*partner);
    m_SyncPartnerID = partner->GetID();
    return true;
}

const VTStimList* VTStimList::FindSyncPartner() const
{
    const VTExperiment* experiment = GetOwningExperiment();
    return experiment && m_SyncPartnerID != 0 ? experiment->GetStimListIfacePtr(m_SyncPartnerID) : nullptr;
}

// A working copy has no experiment to look in: the stored list takes its partner's
// sublists again when the copy is committed.
bool VTStimList::ClearSublistLinksAndResyncIfNeeded()
{
    // With no partner, or no experiment to look in, there is nothing to do, and this counts as
    // success.
    if (m_SyncPartnerID == 0 || !GetOwningExperiment()) return true;
    const VTStimList* partner = FindSyncPartner();
    // A missing or no-longer-valid partner returns false and leaves this list's sublists
    // unchanged.
    if (!partner || partner->GetID() == GetID() || partner->m_SyncPartnerID != 0 ||
        !SublistCountIsValid(partner->m_Sublists.size()) || partner->m_Sublists.empty())
        return false;
    TakeSublistsOf(*partner);
    return true;
}

void VTStimList::ResyncSublistsOfTheExperiment()
{
    VTExperiment* experiment = GetOwningExperiment();
    // Only the stored list acts. It resyncs itself first, then every list in the experiment that
    // follows it takes its sublists again.
    if (!experiment || experiment->GetStimListIfacePtr(GetID()) != this) return;
    ClearSublistLinksAndResyncIfNeeded();
    VTElementsList& lists = experiment->GetReadOnlyElementsOfType(ElementType::StimList);
    for (std::size_t i = 0; i < lists.Size(); ++i)
        if (auto* list = dynamic_cast<VTStimList*>(lists[i]); list && list->m_SyncPartnerID == GetID())
            list->ClearSublistLinksAndResyncIfNeeded();
}

}  // namespace Vantrel
