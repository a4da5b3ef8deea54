/*
 * A participant group element whose two declared fields, a flag to run all blocks and a list of
 * linked blocks, are named in its field table; the copy constructor copies them through
 * CopyDeclaredFields and the document code reads and writes them from the same table. The block
 * methods work directly on that link list.
 */
#include <VTCore/VTBlock.h>
#include <VTCore/VTParticipantGroup.h>

#include "FieldKinds.h"

namespace Vantrel {

VTParticipantGroup::VTParticipantGroup(VTExperiment* experiment) : VTElementT(ElementType::ParticipantGroup, experiment)
{
    SetOwningExperiment(experiment);
}

VTParticipantGroup::VTParticipantGroup(const VTParticipantGroup& source, VTExperiment* experiment)
    : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

const ElementFieldTable& VTParticipantGroup::FieldTable()
{
    static const ElementFieldTable table(&ElementBaseFieldTable(),
                                         ElementMember("runAllBlocks", &VTParticipantGroup::m_RunAllBlocks, BoolKind()),
                                         ElementMember("blocks", &VTParticipantGroup::m_Blocks, LinksKind()));
    return table;
}

void VTParticipantGroup::ClearAllUsedBlocks() { m_Blocks.RemoveAllElements(); }

bool VTParticipantGroup::AddUsedBlock(VTBlock* block) { return m_Blocks.AddChildElement(block, 0); }

bool VTParticipantGroup::ContainsBlockMatchingThisID(int id) const
{
    // The id is converted to its unsigned 32-bit form before the lookup; any index of 0 or above
    // means the block is linked.
    return m_Blocks.GetIndexByID(std::uint32_t(id)) >= 0;
}

}  // namespace Vantrel
