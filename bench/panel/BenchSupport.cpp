/*
 * Supplies what the panel benchmarks share: fresh temporary folders, a package of random data plus
 * one document, cloud doubles serving that package under kCode, and wx with offscreen Qt started
 * under a throwaway HOME. InitialiseToolkits must run before ShutDownToolkits, which destroys Qt
 * first, then cleans up wx, then deletes the folder HOME pointed at.
 */
#include "BenchSupport.h"

#include <QGuiApplication>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace PanelBench {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    // mkdtemp rewrites the XXXXXX inside pattern's own buffer, so returning pattern gives the
    // created path; on failure the result is an empty string.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string MakePackage(const std::string& folder, int megabytes)
{
    fs::create_directories(folder + "/Big");
    std::ofstream(folder + "/Big/Big.vt6") << "{}\n";
    {
        std::ofstream noise(folder + "/Big/noise.bin", std::ios::binary);
        // A fixed seed writes the same bytes each run; a block holds 1 << 17 eight-byte words,
        // exactly 1 MiB, so gzip barely shrinks the package and its size tracks megabytes.
        std::mt19937_64 random(42);
        std::vector<std::uint64_t> block(1 << 17);
        for (int mb = 0; mb < megabytes; ++mb) {
            for (auto& word : block) word = random();
            noise.write(reinterpret_cast<const char*>(block.data()), block.size() * sizeof(std::uint64_t));
        }
    }
    const std::string package = folder + "/big.tar.gz";
    // The unpacked folder is deleted after archiving, so only the package is left; if tar or rm
    // exits nonzero, an empty string is returned.
    const std::string command = "tar -C '" + folder + "' -czf '" + package + "' Big && rm -rf '" + folder + "/Big'";
    if (std::system(command.c_str()) != 0) return std::string();
    return package;
}

bool StartDoubles(TestDoubles::CloudDoublesEnvironment& doubles, const std::string& packageBytes)
{
    std::string error;
    if (!doubles.Start(&error)) {
        std::fprintf(stderr, "doubles: %s\n", error.c_str());
        return false;
    }
    doubles.Service().AddExperiment(kCode, "Big", "2099-12-31", TestDoubles::InfoFileText("r@example.test", 0, false),
                                    &packageBytes);
    return true;
}

namespace {
class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
class BenchConsoleApp : public wxAppConsole
{
public:
    bool OnInit() override { return true; }
};
std::unique_ptr<QGuiApplication> g_qt;
std::string g_Home;  // removed again at shut-down
}  // namespace

bool InitialiseToolkits(int& argc, char** argv, bool gui)
{
    // HOME and the XDG folders point into a new folder, so whatever the toolkits or the code under
    // test write there is removed by ShutDownToolkits.
    const std::string home = g_Home = TempFolder("panel-bench-home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // With the offscreen platform, Qt starts without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (gui)
        wxApp::SetInstance(new BenchApp);
    else
        wxApp::SetInstance(new BenchConsoleApp);
    if (!wxEntryStart(argc, argv)) return false;
    // SetActiveTarget returns the previous log target, which is deleted here.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    // These are static because QGuiApplication keeps using argc and argv for as long as it exists.
    static int qtArgc = 1;
    static char name[] = "bench";
    static char* qtArgv[] = {name, nullptr};
    g_qt = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    return true;
}

void ShutDownToolkits()
{
    // Qt is torn down before wx is cleaned up, the reverse of start-up order.
    g_qt.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::error_code ignored;
    if (!g_Home.empty()) fs::remove_all(g_Home, ignored);
}

}  // namespace PanelBench
