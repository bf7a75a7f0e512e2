#pragma once
// Installation and registration of what the program ships in its folder.
#include <QString>

#include <functional>

bool RegisterMyDLLs();
// What the registration tool said when it last refused to register a
// library in this run ("" when it never did).
QString RegistrationFailure();
bool InstallDLL();
bool InstallOCX();
bool InstallFont();

// The registration tool of the platform ("System32" of the Windows folder).
QString RegistrationToolPath();

// While one lives (the start-up sequence holds one), the registration runs
// that the installers start go on beside the start instead of being waited
// for one by one: a registering waits for the unregistering runs still going
// (an unregistering has ended before a registering starts), and WaitForRuns
// ends every run before the libraries' objects are created. Whether a run could
// be started is known at once, as before. The destructor waits for every run
// still going: none outlives the start-up sequence.
class RegistrationsBeside {
public:
    RegistrationsBeside();
    ~RegistrationsBeside();
    RegistrationsBeside(const RegistrationsBeside&) = delete;
    RegistrationsBeside& operator=(const RegistrationsBeside&) = delete;

    // Waits for every registration run to end, doing the work handed to
    // WhileRegistering while one is still going; work not done by then
    // stays for WaitAll.
    void WaitForRuns();
    // Waits for every registration run to end as WaitForRuns does, then
    // runs the work handed to WhileRegistering that has not run yet.
    void WaitAll();
};

// Work that the start does while a registration run goes on (fonts loaded,
// a window built): done, in the order given, while the start waits for a
// run, and at the latest by RegistrationsBeside::WaitAll. A start that ends
// before that (it has shown why) drops it with its RegistrationsBeside.
void WhileRegistering(std::function<void()> work);
