/*
 * Builds a plain-text fingerprint of an experiment, and fills an experiment with varied values, so
 * that tests can compare two experiments by comparing strings. Describe first prints the
 * experiment-wide settings: error codes, cloud settings, colours, save options, sensor patch,
 * input plug-ins, parameters and lock. It then prints one line per element of each type, in stored
 * order, probing each element with dynamic_casts and appending the fields of every interface it
 * matches. FillEveryField sets those settings and builds linked responses, tags, variables, a
 * stimulus list, events, trials, blocks, groups and rules, so a save/load round trip has many
 * fields it could lose. Describe reads only through getters, so it can run on an original and on a
 * reloaded copy and the two outputs can be compared.
 */
#include "ExperimentDescription.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTElements.h>

#include <sstream>

using namespace Vantrel;

namespace TestModel {

namespace {

// Converts to UTF-8 so that non-ASCII text, such as the check marks FillEveryField writes, goes
// into the std::ostringstream byte for byte and compares exactly.
std::string S(const wxString& s) { return std::string(s.utf8_str()); }

// Writes the collection's uniqueness flag and linked type, then each entry as elementID:extraData
// in stored order. Both the order and each link's extra number therefore take part in comparisons.
// An empty collection prints as the name, its two header values and "[]".
void Links(std::ostringstream& o, const char* name, const VTLinkT& links)
{
    o << " " << name << "(" << links.CollectionIsEnforcingUniquenessOfElements() << "," << links.GetLinkedType()
      << ")[";
    for (const auto& e : links.Entries()) o << e.elementID << ":" << e.extraData << " ";
    o << "]";
}

}  // namespace

// Each section ends with a newline and each element gets its own line, so when two descriptions
// differ the differing line points at the setting or element that changed. Element lines carry
// their type and their position in the list as well as the id, so a reordering also shows up.
std::string Describe(const VTExperiment& experiment)
{
    std::ostringstream o;
    const VTErrorCodes& codes = experiment.GetErrorCodes();
    // Codes 0 to 3 are printed by casting the loop index to VTCorrectness. The count is written
    // here and is not taken from the enum.
    for (int i = 0; i < 4; ++i)
        o << "code" << i << "=" << S(codes.GetCodeAsString(VTErrorCodes::VTCorrectness(i))) << "\n";
    o << "cloud=" << experiment.GetCloudSettings()->m_CloudEnabled << "," << experiment.GetCloudSettings()->m_GroupRule
      << "\n";
    o << "background=" << S(experiment.GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX)) << "\n";
    const VTSaveDataOptions& save = experiment.GetSaveDataOptions();
    o << "saveOptions=";
    // Prints one digit per save option with no separator. FillEveryField inverts each option, so
    // every digit differs from a fresh experiment's.
    for (int i = 0; i < VTSaveDataOptions::kCount; ++i) o << save.GetSaveOption(i);
    o << " mode=" << save.m_FolderMode << " folder=" << S(save.m_Folder.GetFullPath())
      << " sub=" << S(save.m_SubFolderName.GetFullPath()) << "\n";
    const VTSensorPatch& patch = *experiment.GetSensorPatch();
    o << "patch=" << patch.GetSensorPatchSize() << "," << patch.GetSensorPatchPosX() << ","
      << patch.GetSensorPatchPosY() << "," << S(patch.GetSensorPatchColour().GetAsString(wxC2S_HTML_SYNTAX)) << ","
      << patch.GetSensorPatchDisable() << "\n";
    o << "inputs=";
    for (int id : experiment.GetInputPlugInIDsInUse()) o << id << " ";
    wxString reason;
    const bool locked = experiment.IsLocked(reason);
    const auto& parameters = *experiment.GetParameters();
    // Each parameter starts its own line. hasMin and hasMax print back to back, so
    // FillEveryField's counter shows "11" there.
    for (unsigned i = 0; i < parameters.ItemCount(); ++i) {
        const OrderFormForParameterCreation p = parameters.ItemDataAtIndex(i);
        o << "\nparameter '" << S(p.name) << "' " << p.type << " '" << S(p.text) << "' " << p.initialValue << " "
          << p.sizeLimit << " " << p.saveToDataFile << " '" << S(p.description) << "' " << p.hasMin << p.hasMax << " "
          << p.min << " " << p.max;
    }
    // The reason is printed only when the experiment is locked, so text left in reason by an
    // unlocked experiment cannot change the description.
    o << "\nlocked=" << locked << " " << (locked ? S(reason) : "") << "\n";

    // Types are visited from 0 up to ElementType::Count, and elements in the order their list
    // stores them. The exchanges at the end of FillEveryField therefore show as changed positions.
    for (VTElementType type = 0; type < ElementType::Count; ++type) {
        VTElementsList& list = experiment.GetReadOnlyElementsOfType(type);
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Minimal_VTElement* el = list[i];
            o << "type " << type << " #" << i << " id " << el->GetID() << " '" << S(el->GetName()) << "' notes '"
              << S(el->GetNotes()) << "'";
            // These casts do not exclude each other. An element that matches several of them gets
            // the fields of each match, appended in this fixed order.
            if (auto* e = dynamic_cast<VTElement*>(el)) o << " child " << e->GetChildNumForRandomization();
            if (auto* r = dynamic_cast<Interface_UsesRules*>(el)) Links(o, "rules", r->GetUsedRules());
            if (auto* b = dynamic_cast<VTBlock*>(el)) {
                Links(o, "trials", b->GetUsedTrials());
                o << " sel " << b->IsSelected() << " rnd " << b->GetRandomizeTrials() << "/"
                  << b->GetRandomizeTrialsWhen() << " loop " << b->m_LoopMode << "/" << b->m_LoopCount;
            }
            if (auto* t = dynamic_cast<VTTrial*>(el)) {
                Links(o, "events", t->GetUsedEvents());
                Links(o, "tags", t->GetUsedTags());
                o << " start " << t->GetStartPeriod() << " rnd " << t->GetRandomizeEvents() << "/"
                  << t->GetRandomizeEventsWhen() << " reps " << t->GetRepetitions();
            }
            if (auto* ev = dynamic_cast<VTEvent*>(el)) {
                // GetCopiedInputSettingsForEditor fills seven flags and three integers through
                // references. They are printed as a run of seven digits followed by kind/ms/var.
                bool a, b, c, d, e, f, g;
                int kind, ms, var;
                ev->GetCopiedInputSettingsForEditor(a, b, c, d, e, f, g, kind, ms, var);
                o << " plugin " << ev->GetPlugInID() << " text '" << S(ev->GetStimulusText()) << "' list "
                  << ev->GetStimListID() << " files[";
                for (const wxString& s : ev->GetStimFiles()) o << S(s) << ";";
                o << "] input " << a << b << c << d << e << f << g << " " << kind << "/" << ms << "/" << var
                  << " placed by " << ev->GetLocationVariableID() << " coloured by " << ev->GetColourVariableID();
                Links(o, "responses", ev->GetUsedResponses());
                Links(o, "tags", ev->GetCodeValues());
                o << " tagset " << ev->GetTagSetIDUsedForCorrectResponses() << " rows[";
                // Each correct-response row prints as poolRowID/kind: followed by its chosen
                // response ids, each ending in a comma, so an empty choice still shows the row.
                for (const auto& row : ev->GetCorrectResponseRows()) {
                    o << row.poolRowID << "/" << row.kind << ":";
                    for (auto id : row.chosenResponseIDs) o << id << ",";
                    o << " ";
                }
                o << "]";
            }
            if (auto* l = dynamic_cast<VTStimList*>(el)) {
                o << " kind " << l->GetPlugInID() << " desc '" << S(l->GetDescription()) << "' items[";
                // Each item prints its id, its quoted text and its tag ids in brackets. An item id
                // set explicitly, such as 40 in FillEveryField, must come back unchanged.
                for (const auto& item : l->GetItems()) {
                    o << item.id << "'" << S(item.text) << "'(";
                    for (auto id : item.tagIDs) o << id << ",";
                    o << ") ";
                }
                o << "]";
            }
            if (auto* r = dynamic_cast<VTResponse*>(el)) {
                int x, y, w, h;
                r->GetRegion(x, y, w, h);
                o << " plugin " << r->GetPlugInID() << " key " << r->GetKeyCode() << " port " << r->GetPortNumber()
                  << " phase " << r->GetPhase() << " region " << r->GetRegionMode() << ":" << x << "," << y << "," << w
                  << "," << h << " hidden " << r->IsHiddenFromParticipant();
            }
            if (auto* s = dynamic_cast<VTTagSet*>(el)) {
                o << " context " << s->GetContext() << " delete " << s->GetDeleteTagsFlag();
                // The set's tags are read through the deprecated accessor because it returns them
                // as a link collection that Links can print.
                Links(o, "tags", s->GetCollectionOfUsedTags_deprecated());
            }
            if (auto* tag = dynamic_cast<VTTag*>(el)) o << " parent " << tag->GetParentTagSetID();
            if (auto* g = dynamic_cast<VTParticipantGroup*>(el)) {
                o << " all " << g->m_RunAllBlocks;
                Links(o, "blocks", g->GetBlocksUsedByTheGroup());
            }
            if (auto* v = dynamic_cast<VTTrialVariable*>(el)) {
                const Orbisk::Var::Variable& var = v->GetVariable();
                o << " desc '" << S(v->GetDescription()) << "' vtype " << v->GetVariableType() << " save "
                  << v->GetSaveToDataFlag() << " var '" << S(var.GetName()) << "' " << var.GetMethod() << "/"
                  << var.GetScope() << "/" << var.GetFlag() << " levels[";
                // Each level prints as name=text. A level with no name shows as "=text", so naming
                // a single level changes exactly one entry.
                for (const auto* level : var.GetLevels()) o << S(level->GetName()) << "=" << S(level->GetText()) << ";";
                o << "]";
            }
            if (auto* rule = dynamic_cast<VTRule*>(el)) o << " kind " << rule->GetKind();
            o << "\n";
        }
    }
    return o.str();
}

void FillEveryField(VTExperiment& x)
{
    // Names the element and gives it two-line notes. When the element is a VTElement, it also gets
    // a child number of three times its id, for example 12 for id 4. The element is then handed to
    // the experiment's list for its element type. Returning the base pointer lets each caller
    // static_cast back to the type it just created.
    auto add = [&x](Minimal_VTElement* el, const char* name) {
        el->SetName(wxString::FromUTF8(name));
        el->SetNotes(wxString::FromUTF8("notes of ") + wxString::FromUTF8(name) + wxS("\nsecond line"));
        if (auto* e = dynamic_cast<VTElement*>(el)) e->SetChildNumForRandomization(int(el->GetID()) * 3);
        x.GetElementsOfType(el->GetElementType()).AddElement(el, -1);
        return el;
    };
    // One code gets non-ASCII text and another an empty string, so the file must carry both
    // encoded text and empty values.
    x.GetErrorCodes().SetCodeWithString(VTErrorCodes::Correct, wxString::FromUTF8("Richtig ✓"));
    x.GetErrorCodes().SetCodeWithString(VTErrorCodes::NoResponse, "");
    x.m_BackgroundColour = wxColour(128, 64, 32);
    // Each option is inverted from its current value, so every option differs from its default
    // whatever the defaults are.
    for (int i = 0; i < VTSaveDataOptions::kCount; ++i)
        x.GetSaveDataOptions().SetSaveOption(i, !x.GetSaveDataOptions().GetSaveOption(i));
    x.GetSaveDataOptions().m_FolderMode = VTSaveDataOptions::SubFolderOfExperiment;
    x.GetSaveDataOptions().m_Folder = wxFileName(wxString::FromUTF8("$(ExperimentFolder)/Daten ✓"));
    x.GetSaveDataOptions().m_SubFolderName = wxFileName(wxString::FromUTF8("Daten ✓"));
    // A negative size and the two int extremes must come back from the file unchanged, with no
    // clamping and no overflow.
    x.GetSensorPatch()->SetSensorPatchSize(-3);
    x.GetSensorPatch()->SetSensorPatchPosX(2147483647);
    x.GetSensorPatch()->SetSensorPatchPosY(-2147483647 - 1);
    x.GetSensorPatch()->SetSensorPatchColour(wxColour(1, 2, 254));
    x.GetSensorPatch()->SetSensorPatchDisable(false);
    x.GetCloudSettings()->m_CloudEnabled = true;
    // Two input plug-ins are loaded by id. Describe prints the ids in the order
    // GetInputPlugInIDsInUse returns them.
    x.LoadInputPluginByID(2411);
    x.LoadInputPluginByID(2100);
    // Locking with a reason makes Describe print the reason, so the reason text is round-tripped
    // too.
    x.SetLocked(true, "Downloaded from the cloud");

    // Every field of responseA is set away from its default. responseB sets only its key, so a
    // response left mostly at defaults is covered as well.
    auto* responseA = static_cast<VTResponse*>(add(new VTResponse(&x), "Left"));
    responseA->SetKeyCode('F');
    responseA->SetPortNumber(2);
    responseA->SetPhase(2);
    responseA->SetRegionMode(2);
    responseA->SetRegion(-10, 20, 30, 40);
    responseA->SetHiddenFromParticipant(true);
    responseA->SetPlugInID(2250);
    auto* responseB = static_cast<VTResponse*>(add(new VTResponse(&x), "Right"));
    responseB->SetKeyCode('J');

    auto* tagSet = static_cast<VTTagSet*>(add(new VTTagSet(&x), "Colours"));
    tagSet->SetContext(VTTagSet::EventOrListItemContext);
    tagSet->SetDeleteTagsFlag(true);
    // Both tags are created inside the set. One gets notes and the other a negative child number,
    // so fields of elements owned by a set travel through the file as well.
    VTTag* red = tagSet->AddTag("red");
    VTTag* blue = tagSet->AddTag("blue", 0);
    red->SetNotes("warm");
    blue->SetChildNumForRandomization(-4);

    auto* variable = static_cast<VTTrialVariable*>(add(new VTTrialVariable(&x), "Limit"));
    variable->SetDescription(wxString::FromUTF8("Zeit — limit"));
    variable->SetVariableType(VariableType::Location);
    variable->SetSaveToDataFlag(false);
    // The third level is not written as a coordinate pair like the first two. Only the second
    // level is given a name, so named and unnamed levels sit in one variable.
    variable->SetLevels({"(1, 2)", "(-30, 40)", "nonsense"});
    variable->GetVariable().GetLevels()[1]->SetName("far left");
    variable->GetVariable().SetName("where");
    variable->GetVariable().SetMethod(2);
    variable->GetVariable().SetScope(4);
    variable->GetVariable().SetFlag(true);
    auto* colours = static_cast<VTTrialVariable*>(add(new VTTrialVariable(&x), "Colours"));
    colours->SetVariableType(VariableType::Colour);
    colours->SetLevels({"#FF8000", "#000000"});
    // Keeps the default variable type, with a negative level and the int maximum among its levels.
    auto* limits = static_cast<VTTrialVariable*>(add(new VTTrialVariable(&x), "Limits"));
    limits->SetLevels({"200", "-5", "2147483647"});
    limits->GetVariable().SetMethod(1);
    limits->GetVariable().SetScope(2);
    // A type of a newer program: its levels come back as they were.
    auto* future = static_cast<VTTrialVariable*>(add(new VTTrialVariable(&x), "Future"));
    future->SetVariableType(2010);
    // The levels include JSON-like text with escaped quotes, non-ASCII text and an empty string,
    // and each must be stored as plain text and read back unchanged.
    future->SetLevels({"(3, 4)", wxString::FromUTF8("{\"any\": \"thing ✓\"}"), ""});
    future->GetVariable().GetLevels()[0]->SetName("first");

    // The counter sets both bounds, a non-zero initial value, a description, and saveToDataFile
    // turned off.
    OrderFormForParameterCreation counter("Score", ParameterType::Counter);
    counter.initialValue = 5;
    counter.hasMin = true;
    counter.min = -3;
    counter.hasMax = true;
    counter.max = 99;
    counter.saveToDataFile = false;
    counter.description = "points";
    x.GetParameters()->AddNewItem(counter);
    // The text parameter carries non-ASCII initial text and a size limit.
    OrderFormForParameterCreation text("Answer", ParameterType::Text);
    text.text = wxString::FromUTF8("noch nichts ✓");
    text.sizeLimit = 20;
    x.GetParameters()->AddNewItem(text);

    auto* list = static_cast<VTStimList*>(add(new VTStimList(&x), "Words"));
    list->SetFilePlugInID(EventPlugIn::Reading);
    list->SetDescription("Some words");
    // "apple" is added and then removed from position 0. The list ends up holding the quoted pear
    // and "tagged", and its item-id counter has already moved past a removed id.
    list->AddTextItem("apple");
    const auto pearID = list->AddTextItem(wxString::FromUTF8("pëar \"quoted\""));
    list->RemoveAndDestroyItemAtPosition(0);
    // This item is added with a fixed id of 40 and the ids of both tags, so explicit item ids and
    // tag links on list items are both saved.
    VTStimListItem tagged;
    tagged.id = 40;
    tagged.text = "tagged";
    tagged.tagIDs = {red->GetID(), blue->GetID()};
    list->AddItemWithID(tagged);
    (void)pearID;

    // This event takes its stimuli from its own text and files, not from a list. One file path is
    // relative and one absolute.
    auto* plain = static_cast<VTEvent*>(add(new VTEvent(&x), "Plain"));
    plain->SetPlugInID(EventPlugIn::Pictures);
    plain->SetStimulusText("unused text");
    plain->AddStimFile("pictures/one.png");
    plain->AddStimFile("/absolute/two.png");
    plain->AcceptEndEventSettings(true, false, true, true);
    plain->AcceptInputSettingsForEditor(false, false, 1, 777, int(variable->GetID()));
    plain->SetWhenToPresentFeedback(true);
    plain->SetLocationVariableID(int(variable->GetID()));
    plain->SetColourVariableID(int(colours->GetID()));
    // The second argument is the link's extra data, which Links prints after the colon, so the
    // values 3 and 4 must survive.
    plain->GetUsedResponses().AddChildElement(responseA, 3);
    plain->GetUsedResponses().AddChildElement(responseB, 4);
    plain->GetNonConstAccessToCodeValues().AddChildElement(red, 0);
    // The response type is set before the correct response is linked, so the link lands in an
    // existing row, which Describe prints among "rows".
    plain->SetResponseType(ElementType::Event, -1, CorrectKind::Chosen);
    plain->LinkCorrectResponse(ElementType::Event, -1, responseB);

    auto* listEvent = static_cast<VTEvent*>(add(new VTEvent(&x), "From list"));
    // This event draws from the stimulus list and judges correctness against the tag set, so links
    // from events to lists and to tag sets are both saved.
    listEvent->SetStimListID(int(list->GetID()));
    listEvent->SetTagSetID_ForCorrectResponses(int(tagSet->GetID()));
    listEvent->SetResponseType(ElementType::Tag, int(red->GetID()), CorrectKind::None);
    // A correct response is one the event accepts.
    listEvent->GetUsedResponses().AddChildElement(responseA);
    listEvent->GetUsedResponses().AddChildElement(responseB);
    // Both responses are linked as correct for the row of the blue tag, so one row holds two
    // chosen responses.
    listEvent->LinkCorrectResponse(ElementType::Tag, int(blue->GetID()), responseA);
    listEvent->LinkCorrectResponse(ElementType::Tag, int(blue->GetID()), responseB);

    auto* trialA = static_cast<VTTrial*>(add(new VTTrial(&x), "Trial A"));
    // Trial A uses both events and Trial B reuses listEvent, so one event is linked from two
    // trials.
    trialA->AddUsedEvent(plain);
    trialA->AddUsedEvent(listEvent);
    trialA->GetUsedTags().AddChildElement(blue, 9);
    trialA->SetStartPeriod(250);
    trialA->SetRandomizeEvents(true);
    trialA->SetRandomizeEventsWhen(63);
    trialA->SetRepetitions(3);
    auto* trialB = static_cast<VTTrial*>(add(new VTTrial(&x), "Trial B"));
    trialB->AddUsedEvent(listEvent);

    auto* block = static_cast<VTBlock*>(add(new VTBlock(&x), "Block"));
    // Trial B is linked first, with extra data 5, and Trial A second through AddUsedTrial. The
    // round-trip test relies on this when it expects the loaded block's first trial to be "Trial
    // B".
    block->GetUsedTrials().AddChildElement(trialB, 5);
    block->AddUsedTrial(trialA);
    block->SetSelected(true);
    block->SetRandomizeTrials(true);
    block->SetRandomizeTrialsWhen(62);
    // Loop mode and loop count are written straight to the public fields, so no setter can adjust
    // them.
    block->m_LoopMode = 83;
    block->m_LoopCount = 4;
    auto* second = static_cast<VTBlock*>(add(new VTBlock(&x), "Second block"));

    auto* group = static_cast<VTParticipantGroup*>(add(new VTParticipantGroup(&x), "Group"));
    group->m_RunAllBlocks = false;
    // With uniqueness turned off, the second block can be added twice. Links then prints a 0 flag
    // and three entries, one of which repeats.
    group->GetBlocksUsedByTheGroup().SetEnforceUniqueness(false);
    group->AddUsedBlock(second);
    group->AddUsedBlock(block);
    group->AddUsedBlock(second);
    // A second group with no blocks, so a group with an empty link list is also saved.
    add(new VTParticipantGroup(&x), "Other group");
    // The cloud group rule names a group by id, so the loaded id must still point at "Group".
    x.GetCloudSettings()->m_GroupRule = group->GetID();

    auto* rule = static_cast<VTRule*>(add(new VTRule(&x), "Rule"));
    rule->SetKind(0);
    auto* trialRule = static_cast<VTRule*>(add(new VTRule(&x), "Trial rule"));
    // The same rule is attached to both the block and Trial A, and Trial A also gets its own rule,
    // so one rule appears in two link lists.
    block->AttachRule(rule);
    trialA->AttachRule(trialRule);
    trialA->AttachRule(rule);

    // Stored order differs from creation order.
    x.GetElementsOfType(ElementType::Block).ExchangeElements(0, 1);
    x.GetElementsOfType(ElementType::Response).ExchangeElements(0, 1);
}

}  // namespace TestModel
