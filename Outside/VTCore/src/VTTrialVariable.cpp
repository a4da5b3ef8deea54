/*
 * Holds the Orbisk variable behind a trial variable. VTVarBase owns it through m_Variable and
 * declares it as a field whose VariableKind handles copying, comparing, JSON and description. The
 * base copy constructor starts from a new, unnamed variable of the source's type, and
 * VTTrialVariable's copy then calls CopyDeclaredFields. VTTrialVariable edits levels as plain
 * texts, and changes type by building a new variable and moving the settings and levels over.
 */
#include <VTCore/VTTrialVariable.h>

#include "FieldKinds.h"

#include <wx/intl.h>

#include <algorithm>

namespace Vantrel {

VTVarBase::VTVarBase(VTElementType type, VTExperiment* experiment)
    : VTElement(type, experiment),
      m_Variable(Orbisk::Var::VarType::CreateNewVariable(VariableType::TimeLimit, wxString()))
{}

VTVarBase::VTVarBase(const VTVarBase& source, VTExperiment* experiment)
    : VTElement(source, experiment),
      m_Variable(Orbisk::Var::VarType::CreateNewVariable(source.m_Variable->GetType(), wxString()))
{}

VTVarBase::~VTVarBase() = default;

void VTVarBase::ReplaceVariable(Orbisk::Var::Variable* variable, bool takeOwnership)
{
    // A null pointer is ignored, as is the current pointer, since resetting to it would delete the
    // variable still in use.
    if (!variable || variable == m_Variable.get()) return;
    // With ownership, the pointer is adopted; without it, a Variable is built from *variable and
    // the caller keeps its own.
    if (takeOwnership)
        m_Variable.reset(variable);
    else
        m_Variable.reset(new Orbisk::Var::Variable(*variable));
}

namespace {

using Orbisk::Var::Variable;
using Orbisk::Var::VarValue;

// The variable with its levels: "variableType", "variableName", "method", "scope",
// "flag" and "levels" ([{"name", "text"}], a bare text for the text alone).
struct VariableKind
{
    using Value = std::unique_ptr<Variable>;

    void CopyForClone(Value& to, const Value& from) const { to.reset(new Variable(*from)); }
    void CopySetting(Value& to, const Value& from) const { *to = *from; }
    // Two variables are equal when their descriptions match, so any difference in type, name,
    // method, scope, flag or a level's name or text counts.
    bool Equal(const Value& a, const Value& b) const { return Describe(a) == Describe(b); }
    void VisitReferences(Value&, const ReferenceVisitor&) const {}
    VTLinkT* Links(Value&) const { return nullptr; }
    bool WarnsOnPurge() const { return true; }

    std::string Describe(const Value& v) const
    {
        std::string s = std::to_string(v->GetType()) + DescribeText(v->GetName()) + " " +
                        std::to_string(v->GetMethod()) + "/" + std::to_string(v->GetScope()) + "/" +
                        std::to_string(v->GetFlag()) + " [";
        for (const VarValue* level : v->GetLevels())
            s += DescribeText(level->GetName()) + "=" + DescribeText(level->GetText()) + " ";
        return s + "]";
    }
    // The key is ignored: the variable's fields are written straight into the element's object.
    void Write(const Value& v, QJsonObject& o, const char*) const
    {
        o["variableType"] = v->GetType();
        o["variableName"] = ToQtString(v->GetName());
        o["method"] = v->GetMethod();
        o["scope"] = v->GetScope();
        o["flag"] = v->GetFlag();
        QJsonArray levels;
        for (const VarValue* level : v->GetLevels())
            levels.append(QJsonObject{{"name", ToQtString(level->GetName())}, {"text", ToQtString(level->GetText())}});
        o["levels"] = levels;
    }
    void Read(Value& v, JsonFieldReader& f, const char*) const
    {
        // Each missing field falls back to the current variable's value; method is bounded to 0..3
        // and scope to 0..4.
        const int type = int(f.Int("variableType", v->GetType(), INT_MIN, INT_MAX));
        std::unique_ptr<Variable> read(
            Orbisk::Var::VarType::CreateNewVariable(type, f.String("variableName", v->GetName())));
        read->SetMethod(int(f.Int("method", v->GetMethod(), 0, 3)));
        read->SetScope(int(f.Int("scope", v->GetScope(), 0, 4)));
        read->SetFlag(f.Bool("flag", v->GetFlag()));
        std::vector<VarValue*> levels;
        for (const QJsonValue& entry : f.Array("levels")) {
            wxString name, text;
            // A bare string gives the text alone and leaves the level's default name; an object
            // gives both name and text.
            if (entry.isString()) {
                text = ToWxString(entry.toString());
            } else if (entry.isObject()) {
                JsonFieldReader l = f.Child(entry.toObject());
                name = l.String("name");
                text = l.String("text");
            } else {
                f.Fail(_("a level must be a text or an object"));
            }
            if (!f.Ok()) break;
            // Levels are made for positions from 1 upwards.
            std::unique_ptr<VarValue> level(read->MakeLevelForPosition(int(levels.size()) + 1));
            // A text that does not parse fails the field, except an empty one, which is kept.
            if (!level->SetFromText(text) && !text.empty()) {
                f.Fail(wxString::Format(_("the level \"%s\" does not suit the variable's type"), text));
                break;
            }
            if (entry.isObject()) level->SetName(name);
            levels.push_back(level.release());
        }
        read->ReplaceLevels(levels);
        // v is replaced only when everything was read without failure; otherwise the old variable
        // stays.
        if (f.Ok()) v = std::move(read);
    }
    void MakeDifferent(Value& v, const ElementIdSource&) const
    {
        // The type cycles from TimeLimit to Location to Colour and back to TimeLimit. The name
        // gains an "x", method and scope step on within their ranges, and the flag flips.
        const int type = v->GetType() == VariableType::TimeLimit  ? VariableType::Location
                         : v->GetType() == VariableType::Location ? VariableType::Colour
                                                                  : VariableType::TimeLimit;
        Value changed(Orbisk::Var::VarType::CreateNewVariable(type, v->GetName() + wxS("x")));
        changed->SetMethod((v->GetMethod() + 1) % 4);
        changed->SetScope((v->GetScope() + 1) % 5);
        changed->SetFlag(!v->GetFlag());
        // The first sample text that the new type accepts becomes its single level, named "first".
        for (const char* text : {"(10, -20)", "#FF8000", "750"}) {
            std::unique_ptr<VarValue> level(changed->MakeLevelForPosition(1));
            if (!level->SetFromText(text)) continue;
            level->SetName(wxS("first"));
            changed->AppendLevel(level.release());
            break;
        }
        v = std::move(changed);
    }
};

}  // namespace

const ElementFieldTable& VTVarBase::VarBaseFieldTable()
{
    // Starts from the base element table and adds the description, the save flag and the variable.
    static const ElementFieldTable table(&ElementBaseFieldTable(),
                                         ElementMember("description", &VTVarBase::m_Description, TextKind()),
                                         ElementMember("saveToData", &VTVarBase::m_SaveToData, BoolKind()),
                                         ElementMember("variable", &VTVarBase::m_Variable, VariableKind()));
    return table;
}

VTTrialVariable::VTTrialVariable(VTExperiment* experiment) : VTElementT(ElementType::TrialVariable, experiment) {}

VTTrialVariable::VTTrialVariable(const VTTrialVariable& source, VTExperiment* experiment)
    : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

void VTTrialVariable::SetVariableType(int type)
{
    // Same type: nothing is rebuilt, so the levels are not parsed again.
    if (type == GetVariableType()) return;
    const std::vector<wxString> texts = GetLevels();
    std::vector<wxString> names;
    for (const auto* level : GetVariable().GetLevels()) names.push_back(level->GetName());
    // The new variable keeps the old name, method, scope and flag.
    Orbisk::Var::Variable* replacement = Orbisk::Var::VarType::CreateNewVariable(type, GetVariable().GetName());
    replacement->SetMethod(GetVariable().GetMethod());
    replacement->SetScope(GetVariable().GetScope());
    replacement->SetFlag(GetVariable().GetFlag());
    ReplaceVariable(replacement, true);
    // The old texts are parsed again by the new type, in order.
    SetLevels(texts);
    // Level names are restored by position, up to the shorter of the old and new level counts.
    for (std::size_t i = 0; i < names.size() && i < GetVariable().GetLevels().size(); ++i)
        GetVariable().GetLevels()[i]->SetName(names[i]);
}

std::vector<wxString> VTTrialVariable::GetLevels() const
{
    std::vector<wxString> texts;
    for (const auto* level : GetVariable().GetLevels()) texts.push_back(level->GetText());
    return texts;
}

void VTTrialVariable::SetLevels(const std::vector<wxString>& texts)
{
    std::vector<Orbisk::Var::VarValue*> levels;
    // Levels are rebuilt from position 1, and the result of SetFromText is not checked here.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Orbisk::Var::VarValue* level = GetVariable().MakeLevelForPosition(int(i) + 1);
        level->SetFromText(texts[i]);
        levels.push_back(level);
    }
    GetVariable().ReplaceLevels(levels);
}

}  // namespace Vantrel
