// document-size-bench [largest]
//
// Two tables.
//
// Elements: writes experiment documents of 25k, 50k, 100k and 200k elements (trials,
// each linked from a block in groups of 100, with one event each), then measures
// opening each one, closing it, and refusing a copy that is broken at its very
// end (so everything before the fault is read and then cleaned up). The broken copy
// has as many elements as the good one, so it stays below the element limit and is
// refused by the fault, not by its count before any parsing. Prints the
// time per element for each size and its ratio to the smallest size: linear
// work keeps the ratio near 1, quadratic work doubles it with every size.
//
// Bytes: documents of about 1, 16 and 64 MB (the largest a document may be) that are
// mostly long texts (stimulus lists of text items, each list with a long
// description), and one of 64 MB that is one text (one list's description), saved
// and opened by the program, beside a bare parse (read the file,
// QJsonDocument::fromJson) and a bare write (QJsonDocument::toJson, written through a
// QSaveFile as Save writes) of the same file in the same run. Each step runs in a
// child process of its own, so its peak memory is its own: the peak resident size
// above what the child held before the step (Linux's VmHWM, reset through
// /proc/self/clear_refs), and for opening also what the opened document keeps.
// Prints MB per second of processor time (user and system, which a busy machine
// changes far less than the time on the clock), the time against the bare step's
// (goal: 2x at most) and the peak against the file's size (goal: 4x at most). The
// best of three runs of each.

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Vantrel;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A document of about `elements` elements: trials with an event each, blocks of 100 trials.
QByteArray MakeDocument(int elements)
{
    // Two elements per trial and one block per 100 trials: at most `elements` in all.
    const int trials = int(elements * 100LL / 201);
    std::string s = R"({"format": "Study Station experiment", "version": 1, "elements": [)";
    for (int t = 1; t <= trials; ++t) {
        s += "{\"type\": 2, \"id\": " + std::to_string(t) + ", \"timeLimitMs\": 500, \"endTimeLimit\": true},";
        s += "{\"type\": 1, \"id\": " + std::to_string(t) + ", \"name\": \"Trial " + std::to_string(t) +
             "\", \"events\": {\"links\": [[" + std::to_string(t) + ", 0]]}},";
    }
    for (int b = 0; b * 100 < trials; ++b) {
        s += "{\"type\": 0, \"id\": " + std::to_string(b + 1) + ", \"trials\": {\"links\": [";
        for (int t = b * 100 + 1; t <= std::min(trials, b * 100 + 100); ++t)
            s += (t > b * 100 + 1 ? ",[" : "[") + std::to_string(t) + ", 0]";
        s += "]}},";
    }
    s.pop_back();
    s += "]}";
    return QByteArray::fromStdString(s);
}

void Write(const wxString& path, const QByteArray& bytes)
{
    QFile f(QString::fromUtf8(path.utf8_str()));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        std::exit(1);
    }
}

// What a step's child reports: its time, and its peak and kept resident size above
// what it held before the step (-1 where the system does not say).
struct Measure
{
    double seconds = 0;
    double peakBytes = -1;
    double keptBytes = -1;
};

// A field of /proc/self/status in bytes, -1 when it cannot be read.
double StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return std::atof(line.c_str() + prefix.size()) * 1024;
    return -1;
}

// The processor time the process has taken, in user and system mode: on a shared
// machine it depends far less on the other programs running than the time on the clock.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `prepare` and then the timed `step` in a child process; the child's peak
// resident size is reset after `prepare`, so only the step's own memory counts.
Measure InChild(const std::function<void()>& prepare, const std::function<bool()>& step)
{
    int channel[2];
    if (pipe(channel) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        prepare();
        // The memory the parent freed is still resident in the child's heap, and a step
        // that reused it would look as if it took none: it goes back to the system first.
        malloc_trim(0);
        Measure m;
        std::ofstream clearRefs("/proc/self/clear_refs");
        const bool reset = bool(clearRefs << "5" << std::flush);
        const double before = StatusBytes("VmRSS");
        const double start = CpuSeconds();
        const bool ok = step();
        m.seconds = CpuSeconds() - start;
        const double peak = StatusBytes("VmHWM"), after = StatusBytes("VmRSS");
        if (reset && before >= 0 && peak >= 0) m.peakBytes = peak - before;
        if (before >= 0 && after >= 0) m.keptBytes = after - before;
        if (!ok) m.seconds = -1;
        if (write(channel[1], &m, sizeof m) != ssize_t(sizeof m)) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    Measure m;
    const bool got = read(channel[0], &m, sizeof m) == ssize_t(sizeof m);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || m.seconds < 0) {
        std::fprintf(stderr, "a step of the bytes table failed\n");
        std::exit(1);
    }
    return m;
}

// The best time of `runs` and the largest peak.
Measure Best(int runs, const std::function<void()>& prepare, const std::function<bool()>& step)
{
    Measure best;
    for (int r = 0; r < runs; ++r) {
        const Measure m = InChild(prepare, step);
        if (r == 0 || m.seconds < best.seconds) best.seconds = m.seconds;
        best.peakBytes = std::max(best.peakBytes, m.peakBytes);
        best.keptBytes = std::max(best.keptBytes, m.keptBytes);
    }
    return best;
}

// A text of `length` characters, words of plain letters with now and then one that
// is not ASCII, as researchers' instructions and word lists are.
wxString LongText(std::size_t length, unsigned seed)
{
    static const wchar_t* const kWords[] = {L"participant", L"press",  L"the",  L"key",       L"when", L"caf\u00e9",
                                            L"appears",     L"screen", L"word", L"\u00fcber", L"red",  L"\u2014"};
    wxString text;
    text.reserve(length + 16);
    while (text.length() < length) {
        seed = seed * 1103515245u + 12345u;
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        text += wxS(' ');
    }
    text.Truncate(length);
    return text;
}

// Stimulus lists until the texts reach `textBytes` characters: each list a
// description of 16,000 characters and 64 items of 1,000.
void FillWithTexts(VTExperiment& experiment, long long textBytes)
{
    VTElementsList& lists = experiment.GetElementsOfType(ElementType::StimList);
    unsigned seed = 1;
    for (long long filled = 0; filled < textBytes;) {
        auto* list = new VTStimList(&experiment);
        list->SetName(wxString::Format(wxS("List %u"), seed));
        list->SetDescription(LongText(16000, seed++));
        std::vector<wxString> items;
        for (int i = 0; i < 64; ++i) items.push_back(LongText(1000, seed++));
        list->AddTextItems(items);
        lists.AddElement(list, -1);
        filled += 16000 + 64 * 1000;
    }
}

QByteArray ReadAll(const wxString& path)
{
    QFile f(QString::fromUtf8(path.utf8_str()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct BytesRow
{
    const char* texts;  // "many" or "one"
    double fileBytes;
    Measure open, parse, save, write;
};

void PrintBytesTable(const std::vector<BytesRow>& rows)
{
    std::printf("\n%5s %8s %9s %9s %9s %7s %9s %9s %9s %7s %9s %9s %9s %9s\n", "texts", "file MB", "open MB/s", "parse",
                "open x", "peak x", "save MB/s", "write", "save x", "peak x", "open s", "parse s", "save s", "write s");
    const auto rate = [](double bytes, double s) { return bytes / (1024.0 * 1024.0) / s; };
    for (const BytesRow& r : rows) {
        std::printf("%5s %8.1f %9.1f %9.1f %9.2f %7.2f %9.1f %9.1f %9.2f %7.2f %9.3f %9.3f %9.3f %9.3f\n", r.texts,
                    r.fileBytes / (1024.0 * 1024.0), rate(r.fileBytes, r.open.seconds),
                    rate(r.fileBytes, r.parse.seconds), r.open.seconds / r.parse.seconds,
                    r.open.peakBytes / r.fileBytes, rate(r.fileBytes, r.save.seconds),
                    rate(r.fileBytes, r.write.seconds), r.save.seconds / r.write.seconds,
                    r.save.peakBytes / r.fileBytes, r.open.seconds, r.parse.seconds, r.save.seconds, r.write.seconds);
    }
    std::printf("Processor time (user and system) of each step's process. x: the program's time against the bare\n"
                "step's on the same file (goal: 2 at most); peak x: the step's peak memory against the file's size\n"
                "(goal: 4 at most).\n");
    std::printf("\n%5s %8s %12s %12s %12s %12s %12s\n", "texts", "file MB", "open peak", "open kept", "parse peak",
                "save peak", "write peak");
    const auto mb = [](double bytes) { return bytes / (1024.0 * 1024.0); };
    for (const BytesRow& r : rows)
        std::printf("%5s %8.1f %12.1f %12.1f %12.1f %12.1f %12.1f\n", r.texts, mb(r.fileBytes), mb(r.open.peakBytes),
                    mb(r.open.keptBytes), mb(r.parse.peakBytes), mb(r.save.peakBytes), mb(r.write.peakBytes));
    std::printf("MB above what the step's process held before it; kept: what the opened document holds (its\n"
                "texts as wide characters, four bytes each).\n");
}

// One stimulus list whose description is one text of `length` characters.
void FillWithOneText(VTExperiment& experiment, long long length)
{
    auto* list = new VTStimList(&experiment);
    list->SetName(wxS("List"));
    list->SetDescription(LongText(std::size_t(length), 1));
    experiment.GetElementsOfType(ElementType::StimList).AddElement(list, -1);
}

// The bytes table: each size saved and opened by the program and by the bare parser.
void MeasureBytes(const wxString& folder)
{
    constexpr int kRuns = 3;
    std::vector<BytesRow> rows;
    const struct
    {
        const char* texts;
        long long megabytes;
    } sizes[] = {{"many", 1}, {"many", 16}, {"many", 64}, {"one", 64}};
    for (const auto& [texts, megabytes] : sizes) {
        // Texts of 80 % of the size leave room for the document's structure and the
        // longer encoding of the characters that are not ASCII; the largest stays
        // below the limit a document may hold.
        VTExperiment experiment;
        const long long textBytes = megabytes * 1024 * 1024 * 80 / 100;
        if (std::string(texts) == "one")
            FillWithOneText(experiment, textBytes);
        else
            FillWithTexts(experiment, textBytes);
        const wxString file = folder + wxS("/texts.vt6");
        const wxString copy = folder + wxS("/copy.vt6");
        if (!experiment.OnSaveDocument(file)) {
            std::fprintf(stderr, "the %lld MB document did not save\n", megabytes);
            std::exit(1);
        }
        BytesRow row;
        row.texts = texts;
        row.fileBytes = double(wxFileName::GetSize(file).GetValue());
        const auto nothing = [] {};
        row.save = Best(kRuns, nothing, [&] { return experiment.OnSaveDocument(copy); });
        row.open = Best(kRuns, nothing, [&] {
            // Kept until the child ends, so what the document holds is measured.
            auto* opened = new VTExperiment();
            return opened->OnOpenDocument(file);
        });
        row.parse = Best(kRuns, nothing, [&] {
            QJsonParseError error;
            const QJsonDocument parsed = QJsonDocument::fromJson(ReadAll(file), &error);
            return error.error == QJsonParseError::NoError && parsed.isObject();
        });
        QJsonDocument parsed;
        row.write = Best(
            kRuns, [&] { parsed = QJsonDocument::fromJson(ReadAll(file)); },
            [&] {
                const QByteArray bytes = parsed.toJson(QJsonDocument::Indented);
                QSaveFile out(QString::fromUtf8(copy.utf8_str()));
                return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
            });
        rows.push_back(row);
    }
    PrintBytesTable(rows);
}

struct Row
{
    int elements;
    double open, close, refuse;
};

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    wxLog::EnableLogging(false);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 200000;
    const wxString folder = wxFileName::CreateTempFileName(wxS("document-size-bench"));
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    // Whichever way the benchmark ends, its documents go with their folder.
    const struct RemoveFolder
    {
        wxString path;
        ~RemoveFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    } removeFolder{folder};

    std::vector<Row> rows;
    for (int n = largest / 8; n <= largest; n *= 2) {
        const QByteArray document = MakeDocument(n);
        const wxString good = folder + wxS("/good.vt6");
        const wxString broken = folder + wxS("/broken.vt6");
        Write(good, document);
        // The last block takes the first block's id: a duplicate found last, no element added.
        QByteArray damaged = document;
        const QByteArray lastBlock = R"({"type": 0, "id": )";
        const int at = damaged.lastIndexOf(lastBlock) + lastBlock.size();
        damaged.replace(at, damaged.indexOf(',', at) - at, "1");
        Write(broken, damaged);

        Row row{n, 0, 0, 0};
        auto* x = new VTExperiment();
        auto start = Clock::now();
        if (!x->OnOpenDocument(good)) {
            std::fprintf(stderr, "the %d-element document did not open\n", n);
            return 1;
        }
        row.open = Seconds(start);
        start = Clock::now();
        delete x;
        row.close = Seconds(start);

        VTExperiment refused;
        start = Clock::now();
        if (refused.OnOpenDocument(broken)) {
            std::fprintf(stderr, "the broken %d-element document opened\n", n);
            return 1;
        }
        row.refuse = Seconds(start);
        rows.push_back(row);
    }

    std::printf("%10s %14s %14s %14s %8s %8s %8s\n", "elements", "open us/el", "close us/el", "refuse us/el", "open x",
                "close x", "refuse x");
    const Row& base = rows.front();
    const auto per = [](double seconds, int n) { return seconds * 1e6 / n; };
    for (const Row& r : rows)
        std::printf("%10d %14.2f %14.2f %14.2f %8.2f %8.2f %8.2f\n", r.elements, per(r.open, r.elements),
                    per(r.close, r.elements), per(r.refuse, r.elements),
                    per(r.open, r.elements) / per(base.open, base.elements),
                    per(r.close, r.elements) / per(base.close, base.elements),
                    per(r.refuse, r.elements) / per(base.refuse, base.elements));
    std::printf("x: time per element against the %d-element document; linear work stays near 1.\n", base.elements);

    MeasureBytes(folder);
    return 0;
}
