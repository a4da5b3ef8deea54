// The stored settings of the experiment itself (the "experiment" object of a document).

#include "FieldKinds.h"

#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>

#include <wx/intl.h>

#include <QByteArray>

#include <map>
#include <string>

namespace Vantrel {

namespace {

// Settings held through a shared pointer: copies go into the pointee, so holders
// of the pointer keep seeing the experiment's values.
template <class Value>
struct SharedValueKind
{
    using Ptr = boost::shared_ptr<Value>;
    // Assigns into the existing pointee instead of replacing the pointer, so every other holder of
    // `to` sees the copied values; this needs `to` to be non-null.
    void CopyForClone(Ptr& to, const Ptr& from) const { *to = *from; }
    void CopySetting(Ptr& to, const Ptr& from) const { *to = *from; }
    // Shared settings name no elements by default; CloudKind overrides this because its group rule
    // names a group.
    void VisitReferences(Ptr&, const ReferenceVisitor&) const {}
    VTLinkT* Links(Ptr&) const { return nullptr; }
    bool WarnsOnPurge() const { return true; }
};

// Stored as an array of VTErrorCodes::kCount strings, one per correctness in index order.
struct ErrorCodesKind : PlainKind<VTErrorCodes>
{
    void Write(const VTErrorCodes& codes, QJsonObject& o, const char* key) const
    {
        // Each code is written in VTCorrectness index order, and Read depends on that same order.
        QJsonArray array;
        for (int i = 0; i < VTErrorCodes::kCount; ++i)
            array.append(ToQtString(codes.GetCodeAsString(VTErrorCodes::VTCorrectness(i))));
        o[QLatin1String(key)] = array;
    }
    void Read(VTErrorCodes& codes, JsonFieldReader& f, const char* key) const
    {
        const std::vector<wxString> read = f.Strings(key);
        // A list that reads as empty leaves the current codes unchanged.
        if (read.empty()) return;
        // Any count other than kCount fails the read before any code has been changed.
        if (read.size() != std::size_t(VTErrorCodes::kCount)) {
            f.Fail(_("there must be four correctness codes"));
            return;
        }
        for (int i = 0; i < VTErrorCodes::kCount; ++i)
            codes.SetCodeWithString(VTErrorCodes::VTCorrectness(i), read[std::size_t(i)]);
    }
    // The codes as described text, separated by spaces, in index order.
    std::string Describe(const VTErrorCodes& codes) const
    {
        std::string s;
        for (int i = 0; i < VTErrorCodes::kCount; ++i)
            s += DescribeText(codes.GetCodeAsString(VTErrorCodes::VTCorrectness(i))) + " ";
        return s;
    }
    // Appending "x" to each code changes every code; for example, "C" becomes "Cx".
    void MakeDifferent(VTErrorCodes& codes, const ElementIdSource&) const
    {
        for (int i = 0; i < VTErrorCodes::kCount; ++i)
            codes.SetCodeWithString(VTErrorCodes::VTCorrectness(i),
                                    codes.GetCodeAsString(VTErrorCodes::VTCorrectness(i)) + wxS("x"));
    }
};

// {"enabled": bool, "groupRule": 1 balanced, else a group id}.
struct CloudKind : SharedValueKind<VTCloudSettings>
{
    // Compares the values that the pointers point to, not the pointers themselves.
    bool Equal(const Ptr& a, const Ptr& b) const { return *a == *b; }
    void Write(const Ptr& v, QJsonObject& o, const char* key) const
    {
        // The group rule is a 32-bit unsigned value, so it is written as qint64 because a plain
        // int could not hold all of its values.
        o[QLatin1String(key)] = QJsonObject{{"enabled", v->m_CloudEnabled}, {"groupRule", qint64(v->m_GroupRule)}};
    }
    void Read(Ptr& v, JsonFieldReader& f, const char* key) const
    {
        // Each field takes the current value as its default, so a key missing from the object
        // keeps what the experiment already has.
        JsonFieldReader cloud = f.Child(f.Object(key));
        v->m_CloudEnabled = cloud.Bool("enabled", v->m_CloudEnabled);
        // The allowed range 0..UINT32_MAX means the cast back to 32 bits keeps the value that was
        // read.
        v->m_GroupRule = std::uint32_t(cloud.Int("groupRule", v->m_GroupRule, 0, UINT32_MAX));
    }
    std::string Describe(const Ptr& v) const
    {
        return std::to_string(v->m_CloudEnabled) + "," + std::to_string(v->m_GroupRule);
    }
    // A group rule names a group; the balanced rule (1) names none.
    void VisitReferences(Ptr& v, const ReferenceVisitor& visit) const
    {
        // The balanced rule is checked first, so the visitor is only asked about real group ids; a
        // refused group falls back to balanced assignment.
        if (!v->IsBalancedGroupAssignment() && !visit(ElementType::ParticipantGroup, v->m_GroupRule))
            v->m_GroupRule = VTCloudSettings::kBalancedGroupAssignment;
    }
    void MakeDifferent(Ptr& v, const ElementIdSource& ids) const
    {
        // Turning the enabled flag around always changes the value, even when the group rule below
        // stays the same.
        v->m_CloudEnabled = !v->m_CloudEnabled;
        const std::uint32_t group = ids(ElementType::ParticipantGroup, 0);
        // The rule alternates: balanced with a group 7 available becomes 7, rule 7 becomes
        // balanced (1), and balanced with no group (id 0) stays balanced.
        v->m_GroupRule = v->IsBalancedGroupAssignment() && group ? group : VTCloudSettings::kBalancedGroupAssignment;
    }
};

// [{"name", "type", "text", "initialValue", "sizeLimit", "saveToDataFile",
//   "description", "hasMin", "hasMax", "min", "max"}], names unique.
struct ParametersKind : SharedValueKind<PerExperimentParameterCollection>
{
    // Copies each item out in index order so that whole lists can be compared.
    static std::vector<OrderFormForParameterCreation> Items(const Ptr& v)
    {
        std::vector<OrderFormForParameterCreation> items;
        for (unsigned i = 0; i < v->ItemCount(); ++i) items.push_back(v->ItemDataAtIndex(i));
        return items;
    }
    // Equal only when both collections hold the same items in the same order.
    bool Equal(const Ptr& a, const Ptr& b) const { return Items(a) == Items(b); }
    // A parameter's settings other than its name and type are written only where they
    // differ from a new parameter's, which the reader takes for a missing one: an
    // experiment of many parameters stays a small file that saves and opens quickly.
    void Write(const Ptr& v, QJsonObject& o, const char* key) const
    {
        // A new parameter's values, used as the reference for which fields to omit.
        const OrderFormForParameterCreation d;
        QJsonArray array;
        for (unsigned i = 0; i < v->ItemCount(); ++i) {
            const OrderFormForParameterCreation p = v->ItemDataAtIndex(i);
            // The name and the type are always written; the other keys appear only where they
            // differ from `d`.
            QJsonObject j{{QLatin1String("name"), ToQtString(p.name)}, {QLatin1String("type"), p.type}};
            if (p.text != d.text) j.insert(QLatin1String("text"), ToQtString(p.text));
            if (p.initialValue != d.initialValue) j.insert(QLatin1String("initialValue"), p.initialValue);
            if (p.sizeLimit != d.sizeLimit) j.insert(QLatin1String("sizeLimit"), p.sizeLimit);
            if (p.saveToDataFile != d.saveToDataFile) j.insert(QLatin1String("saveToDataFile"), p.saveToDataFile);
            if (p.description != d.description) j.insert(QLatin1String("description"), ToQtString(p.description));
            if (p.hasMin != d.hasMin) j.insert(QLatin1String("hasMin"), p.hasMin);
            if (p.hasMax != d.hasMax) j.insert(QLatin1String("hasMax"), p.hasMax);
            if (p.min != d.min) j.insert(QLatin1String("min"), p.min);
            if (p.max != d.max) j.insert(QLatin1String("max"), p.max);
            array.append(j);
        }
        o[QLatin1String(key)] = array;
    }
    void Read(Ptr& v, JsonFieldReader& f, const char* key) const
    {
        // A missing key keeps the current parameters; a present list replaces them completely.
        if (!f.Has(key)) return;
        // The collection is cleared first, so a record that fails leaves only the records read
        // before it.
        v->Clear();
        const OrderFormForParameterCreation d;
        std::vector<JsonFieldReader> records = f.Objects(key, _("a parameter"));
        v->Reserve(records.size());
        for (JsonFieldReader& p : records) {
            // Each missing field falls back to `d`'s value, which mirrors the fields that Write
            // omitted.
            OrderFormForParameterCreation record(p.String("name"), p.Int32("type", d.type));
            record.text = p.String("text", d.text);
            record.initialValue = p.Int32("initialValue", d.initialValue);
            record.sizeLimit = p.Int32("sizeLimit", d.sizeLimit);
            record.saveToDataFile = p.Bool("saveToDataFile", d.saveToDataFile);
            record.description = p.String("description", d.description);
            record.hasMin = p.Bool("hasMin", d.hasMin);
            record.hasMax = p.Bool("hasMax", d.hasMax);
            record.min = p.Int32("min", d.min);
            record.max = p.Int32("max", d.max);
            if (!p.Ok()) return;
            // AddNewItem refuses a record whose name is empty or already used, and the read stops
            // there.
            if (!v->AddNewItem(record)) {
                f.Fail(wxString::Format(_("the parameter name \"%s\" is empty or used twice"), record.name));
                return;
            }
        }
    }
    std::string Describe(const Ptr& v) const
    {
        std::string s;
        // Every field of every parameter goes into the description, so any difference shows up in
        // it.
        for (const OrderFormForParameterCreation& p : Items(v))
            s += DescribeText(p.name) + " " + std::to_string(p.type) + DescribeText(p.text) + " " +
                 std::to_string(p.initialValue) + " " + std::to_string(p.sizeLimit) + " " +
                 std::to_string(p.saveToDataFile) + DescribeText(p.description) + " " + std::to_string(p.hasMin) +
                 std::to_string(p.hasMax) + " " + std::to_string(p.min) + " " + std::to_string(p.max) + "; ";
        return s;
    }
    void MakeDifferent(Ptr& v, const ElementIdSource&) const
    {
        // The name is based on the count, for example "parameter 3" when two parameters exist;
        // every other field is then set explicitly.
        OrderFormForParameterCreation p(wxString::Format(wxS("parameter %u"), v->ItemCount() + 1), ParameterType::Text);
        p.text = wxS("start");
        p.initialValue = 3;
        p.sizeLimit = 40;
        p.saveToDataFile = false;
        p.description = wxS("about it");
        p.hasMin = p.hasMax = true;
        p.min = -5;
        p.max = 9;
        v->AddNewItem(p);
    }
};

// Input plug-in ids in use, in order.
struct IntListKind : PlainKind<std::vector<int>>
{
    // What a document without the field holds; empty: the value stays as it is.
    std::vector<int> whenAbsent;

    // The ids are written as JSON numbers in their current order.
    void Write(const std::vector<int>& v, QJsonObject& o, const char* key) const
    {
        QJsonArray array;
        for (int n : v) array.append(n);
        o[QLatin1String(key)] = array;
    }
    void Read(std::vector<int>& v, JsonFieldReader& f, const char* key) const
    {
        // With no key, a non-empty whenAbsent replaces the value; an empty whenAbsent keeps it.
        if (!f.Has(key)) {
            if (!whenAbsent.empty()) v = whenAbsent;
            return;
        }
        // Ids must lie in 0..INT_MAX; a failed read returns before the list is touched.
        std::vector<int> read = f.Ints(key, 0, INT_MAX);
        if (!f.Ok()) return;
        // Each device once, in the order first named.
        v.clear();
        for (int n : read)
            if (std::find(v.begin(), v.end(), n) == v.end()) v.push_back(n);
    }
    std::string Describe(const std::vector<int>& v) const
    {
        std::string s;
        for (int n : v) s += std::to_string(n) + " ";
        return "[" + s + "]";
    }
    void MakeDifferent(std::vector<int>& v, const ElementIdSource&) const
    {
        // Picks 3000 or one past the largest id, whichever is larger: [1, 4000] adds 4001 and []
        // adds 3000, so the added id is never already in the list.
        int next = 3000;
        for (int n : v) next = std::max(next, n + 1);
        v.push_back(next);
    }
};

// [{"name", "value"}] in order; names as typed, duplicates kept.
struct MetadataKind : PlainKind<VTMetadata>
{
    void Write(const VTMetadata& v, QJsonObject& o, const char* key) const
    {
        // Entries are written in order; duplicate names stay as separate entries.
        o[QLatin1String(key)] = JsonArrayOf(v.m_Entries, [](const VTMetaDataEntry& e) {
            return QJsonObject{{"name", ToQtString(e.name)}, {"value", ToQtString(e.value)}};
        });
    }
    void Read(VTMetadata& v, JsonFieldReader& f, const char* key) const
    {
        // A missing key keeps the current entries.
        if (!f.Has(key)) return;
        std::vector<VTMetaDataEntry> read;
        for (JsonFieldReader& e : f.Objects(key, _("a metadata entry")))
            read.push_back({e.String("name"), e.String("value")});
        // The entries are read into a separate vector and assigned only if the reader still
        // reports no failure, so a bad entry leaves the old metadata in place.
        if (f.Ok()) v.m_Entries = std::move(read);
    }
    std::string Describe(const VTMetadata& v) const
    {
        std::string s;
        for (const VTMetaDataEntry& e : v.m_Entries) s += DescribeText(e.name) + "=" + DescribeText(e.value) + " ";
        return "[" + s + "]";
    }
    void MakeDifferent(VTMetadata& v, const ElementIdSource&) const
    {
        // Appends "x" to the value under that name, then adds an entry whose name is built from
        // the entry count at that point and whose value holds a line break.
        v.SetValue(wxS("Contrubutors"), v.GetValue(wxS("Contrubutors")) + wxS("x"));
        v.m_Entries.push_back({wxString::Format(wxS("own %zu"), v.m_Entries.size()), wxS("value\nline")});
    }
};

// The next id per element type; a document never lowers a counter below the ids it holds.
struct IdCountersKind : PlainKind<std::vector<std::uint32_t>>
{
    // Counters are 32-bit unsigned, so they are written as qint64.
    void Write(const std::vector<std::uint32_t>& v, QJsonObject& o, const char* key) const
    {
        QJsonArray array;
        for (std::uint32_t n : v) array.append(qint64(n));
        o[QLatin1String(key)] = array;
    }
    void Read(std::vector<std::uint32_t>& v, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        // Each counter must lie in 1..kMaxElementID, and the list must hold exactly as many
        // counters as the experiment already has.
        const std::vector<int> read = f.Ints(key, 1, kMaxElementID);
        if (!f.Ok()) return;
        if (read.size() != v.size()) {
            f.Fail(wxString::Format(_("the list \"%s\" must hold %d numbers"), key, int(v.size())));
            return;
        }
        // Each counter keeps the larger of its current value and the value read: current 10 with 4
        // read stays 10, and with 25 read becomes 25.
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::max(v[i], std::uint32_t(read[i]));
    }
    std::string Describe(const std::vector<std::uint32_t>& v) const
    {
        std::string s;
        for (std::uint32_t n : v) s += std::to_string(n) + " ";
        return "[" + s + "]";
    }
    void MakeDifferent(std::vector<std::uint32_t>& v, const ElementIdSource&) const
    {
        // Raising every counter by 5 changes each of them.
        for (auto& n : v) n += 5;
    }
};

// "#rrggbb".
wxColour ReadColour(JsonFieldReader& f, const char* key, const wxColour& def)
{
    // A missing key gives `def` without failing.
    if (!f.Has(key)) return def;
    const wxString text = f.String(key);
    const wxString digits = text.Mid(1);
    unsigned long rgb = 0;
    // A value that is not a string has already failed in String, so `def` is returned without the
    // colour message.
    if (!f.Ok()) return def;
    // Requires "#" followed by exactly six hex digits, so signs, spaces or a "0x" prefix are
    // refused before ToULong is called.
    if (text.length() != 7 || text[0] != '#' || digits.find_first_not_of("0123456789abcdefABCDEF") != wxString::npos ||
        !digits.ToULong(&rgb, 16)) {
        f.Fail(wxString::Format(_("the field \"%s\" must be a colour written as #rrggbb"), key));
        return def;
    }
    // The number is split into bytes: "#1a2b3c" gives 0x1a2b3c, which is red 26, green 43 and blue
    // 60.
    return wxColour((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

// The HTML syntax gives the "#rrggbb" form that ReadColour accepts.
QString ColourText(const wxColour& c) { return ToQtString(c.GetAsString(wxC2S_HTML_SYNTAX)); }

struct ColourKind : PlainKind<wxColour>
{
    void Write(const wxColour& v, QJsonObject& o, const char* key) const { o[QLatin1String(key)] = ColourText(v); }
    void Read(wxColour& v, JsonFieldReader& f, const char* key) const { v = ReadColour(f, key, v); }
    std::string Describe(const wxColour& v) const { return ColourText(v).toStdString(); }
    // XOR with non-zero masks always changes red and green: red 0 becomes 85, green 0 becomes 15;
    // blue is set to 200.
    void MakeDifferent(wxColour& v, const ElementIdSource&) const { v.Set(v.Red() ^ 0x55, v.Green() ^ 0x0f, 200); }
};

// {"options": [14 booleans], "folderMode": 0..3, "folder": text, "subFolder": text}.
struct SaveDataOptionsKind : PlainKind<VTSaveDataOptions>
{
    void Write(const VTSaveDataOptions& v, QJsonObject& o, const char* key) const
    {
        QJsonArray options;
        // All kCount options are written as booleans in index order.
        for (int i = 0; i < VTSaveDataOptions::kCount; ++i) options.append(v.GetSaveOption(i));
        o[QLatin1String(key)] = QJsonObject{{"options", options},
                                            {"folderMode", v.m_FolderMode},
                                            {"folder", ToQtString(v.m_Folder.GetFullPath())},
                                            {"subFolder", ToQtString(v.m_SubFolderName.GetFullPath())}};
    }
    void Read(VTSaveDataOptions& v, JsonFieldReader& f, const char* key) const
    {
        JsonFieldReader save = f.Child(f.Object(key));
        const QJsonArray options = save.Array("options");
        // An options list of the wrong length fails before the loop, so no option is set from it;
        // a missing list leaves all options as they are.
        if (save.Has("options") && options.size() != VTSaveDataOptions::kCount)
            save.Fail(wxString::Format(_("there must be %d save options"), VTSaveDataOptions::kCount));
        // The loop stops at the first failure, which includes an entry that is not a boolean.
        for (int i = 0; i < options.size() && i < VTSaveDataOptions::kCount && save.Ok(); ++i) {
            if (!options.at(i).isBool()) save.Fail(_("save options must be true or false"));
            v.SetSaveOption(i, options.at(i).toBool());
        }
        // The folder mode must lie between ExperimentFolder and PreviousFolder.
        v.m_FolderMode = int(save.Int("folderMode", v.m_FolderMode, VTSaveDataOptions::ExperimentFolder,
                                      VTSaveDataOptions::PreviousFolder));
        // A missing folder or subfolder key keeps the current path.
        v.m_Folder = wxFileName(save.String("folder", v.m_Folder.GetFullPath()));
        v.m_SubFolderName = wxFileName(save.String("subFolder", v.m_SubFolderName.GetFullPath()));
    }
    std::string Describe(const VTSaveDataOptions& v) const
    {
        std::string s;
        for (int i = 0; i < VTSaveDataOptions::kCount; ++i) s += v.GetSaveOption(i) ? "1" : "0";
        return s + " mode " + std::to_string(v.m_FolderMode) + " " + DescribeText(v.m_Folder.GetFullPath()) + " " +
               DescribeText(v.m_SubFolderName.GetFullPath());
    }
    void MakeDifferent(VTSaveDataOptions& v, const ElementIdSource&) const
    {
        for (int i = 0; i < VTSaveDataOptions::kCount; ++i) v.SetSaveOption(i, !v.GetSaveOption(i));
        // The mode cycles through four values: 3 becomes 0.
        v.m_FolderMode = (v.m_FolderMode + 1) % 4;
        // Appends a name with a non-ASCII letter, so the changed path holds text outside plain
        // ASCII.
        v.m_Folder = wxFileName(v.m_Folder.GetFullPath() + wxS("/Daten \u00e9"));
        v.m_SubFolderName = wxFileName(v.m_SubFolderName.GetFullPath() + wxS("Daten \u00e9"));
    }
};

// {"size", "x", "y": 32-bit whole numbers, "colour": "#rrggbb", "disable": bool}.
struct SensorPatchKind : SharedValueKind<VTSensorPatch>
{
    // Compares the patches themselves, not the pointers.
    bool Equal(const Ptr& a, const Ptr& b) const { return *a == *b; }
    void Write(const Ptr& v, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = QJsonObject{{"size", v->GetSensorPatchSize()},
                                            {"x", v->GetSensorPatchPosX()},
                                            {"y", v->GetSensorPatchPosY()},
                                            {"colour", ColourText(v->GetSensorPatchColour())},
                                            {"disable", v->GetSensorPatchDisable()}};
    }
    void Read(Ptr& v, JsonFieldReader& f, const char* key) const
    {
        JsonFieldReader p = f.Child(f.Object(key));
        // Each missing key keeps the patch's current value.
        v->SetSensorPatchSize(p.Int32("size", v->GetSensorPatchSize()));
        v->SetSensorPatchPosX(p.Int32("x", v->GetSensorPatchPosX()));
        v->SetSensorPatchPosY(p.Int32("y", v->GetSensorPatchPosY()));
        v->SetSensorPatchColour(ReadColour(p, "colour", v->GetSensorPatchColour()));
        v->SetSensorPatchDisable(p.Bool("disable", v->GetSensorPatchDisable()));
    }
    std::string Describe(const Ptr& v) const
    {
        return std::to_string(v->GetSensorPatchSize()) + " at " + std::to_string(v->GetSensorPatchPosX()) + "," +
               std::to_string(v->GetSensorPatchPosY()) + " " + ColourText(v->GetSensorPatchColour()).toStdString() +
               (v->GetSensorPatchDisable() ? " disabled" : "");
    }
    void MakeDifferent(Ptr& v, const ElementIdSource&) const
    {
        v->SetSensorPatchSize(v->GetSensorPatchSize() + 7);
        // X switches to INT_MAX, or to INT_MIN when it is already INT_MAX, so it always changes
        // and reaches a 32-bit limit.
        v->SetSensorPatchPosX(v->GetSensorPatchPosX() == INT_MAX ? INT_MIN : INT_MAX);
        v->SetSensorPatchPosY(v->GetSensorPatchPosY() - 13);
        // XOR with 0xff always changes blue; red and green are set to 1 and 2.
        v->SetSensorPatchColour(wxColour(1, 2, v->GetSensorPatchColour().Blue() ^ 0xff));
        v->SetSensorPatchDisable(!v->GetSensorPatchDisable());
    }
};

// [{"plugIn": id, "settings": the suite's stream in base64}], one per input plug-in.
struct PlugInSettingsKind : PlainKind<std::map<int, std::string>>
{
    using Value = std::map<int, std::string>;

    void Write(const Value& v, QJsonObject& o, const char* key) const
    {
        QJsonArray array;
        // The map gives the plug-ins in ascending id order; base64 output is ASCII, so fromLatin1
        // keeps it unchanged.
        for (const auto& [id, bytes] : v)
            array.append(
                QJsonObject{{"plugIn", id},
                            {"settings", QString::fromLatin1(QByteArray(bytes.data(), int(bytes.size())).toBase64())}});
        o[QLatin1String(key)] = array;
    }
    void Read(Value& v, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        Value read;
        for (JsonFieldReader& entry : f.Objects(key, _("a plug-in's settings"))) {
            // An absent id reads as -1, and that case is caught by the Has check below.
            const int id = int(entry.Int("plugIn", -1, 0, INT_MAX));
            const wxString text = entry.String("settings");
            if (!entry.Ok()) return;
            // The abort option makes invalid base64 produce a failed result, so it does not yield
            // partial bytes.
            const auto decoded =
                QByteArray::fromBase64Encoding(ToQtString(text).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!entry.Has("plugIn") || !decoded) {
                f.Fail(_("a plug-in's settings need the plug-in's id and its settings in base64"));
                return;
            }
            // Duplicate ids fail the read instead of overwriting the earlier settings.
            if (!read.emplace(id, decoded.decoded.toStdString()).second) {
                f.Fail(wxString::Format(_("the settings of plug-in %d are given twice"), id));
                return;
            }
        }
        // Only a read in which every entry succeeded replaces the current settings.
        v = read;
    }
    std::string Describe(const Value& v) const
    {
        std::string s;
        for (const auto& [id, bytes] : v)
            s += std::to_string(id) + ":" + QByteArray(bytes.data(), int(bytes.size())).toHex().toStdString() + " ";
        return "[" + s + "]";
    }
    void MakeDifferent(Value& v, const ElementIdSource&) const
    {
        // The new id is 3000 or one past the largest: ids {2, 3005} give 3006, so no existing
        // entry is overwritten.
        int next = 3000;
        for (const auto& entry : v) next = std::max(next, entry.first + 1);
        // The explicit length of 11 keeps the embedded NUL and the bytes after it in the string.
        v[next] = std::string("\0\1settings\xff", 11);
    }
};

// An experiment that names no input devices runs on the keyboard alone.
IntListKind InputDevicesKind()
{
    IntListKind kind;
    // A document without the field gets the keyboard plug-in alone, whereas a present empty list
    // stays empty.
    kind.whenAbsent = {kKeyboardInputPlugInID};
    return kind;
}

}  // namespace

const ExperimentFieldTable& VTExperiment::FieldTable()
{
    // The table is built once, on the first call; each key given here is the field's JSON key in
    // the "experiment" object.
    static const ExperimentFieldTable table(
        nullptr, MakeField<VTExperiment>("errorCodes", &VTExperiment::m_ErrorCodes, ErrorCodesKind()),
        MakeField<VTExperiment>("backgroundColour", &VTExperiment::m_BackgroundColour, ColourKind()),
        MakeField<VTExperiment>("saveData", &VTExperiment::m_SaveDataOptions, SaveDataOptionsKind()),
        MakeField<VTExperiment>("sensorPatch", &VTExperiment::m_SensorPatch, SensorPatchKind()),
        MakeField<VTExperiment>("cloud", &VTExperiment::m_CloudSettings, CloudKind()),
        MakeField<VTExperiment>("inputPlugIns", &VTExperiment::m_InputPlugInIDs, InputDevicesKind()),
        MakeField<VTExperiment>("parameters", &VTExperiment::m_Parameters, ParametersKind()),
        MakeField<VTExperiment>("metadata", &VTExperiment::m_Metadata, MetadataKind()),
        MakeField<VTExperiment>("locked", &VTExperiment::m_Locked, BoolKind()),
        MakeField<VTExperiment>("lockReason", &VTExperiment::m_LockReason, TextKind()),
        MakeField<VTExperiment>("nextIDs", &VTExperiment::m_NextIDs, IdCountersKind()),
        MakeField<VTExperiment>("inputPlugInSettings", &VTExperiment::m_InputPlugInSettings, PlugInSettingsKind()));
    return table;
}

}  // namespace Vantrel
