#pragma once
// Work that the start needs a moment later, done beside it while the main
// thread goes on with the registry, the installers and the database:
// fontconfig's set-up (which needs no Qt) from the first line of main(),
// then, once the application object exists, Qt's font database and the
// image plugins' index; and, on a second thread from then on, the loading
// of the libraries that the start opens (not while the application object
// is made: a library being loaded holds the loader, which the platform
// plugin's loading then waits for). Each of them is safe off the
// user-interface thread; what they leave behind (the font database, a
// loaded library) is shared by the process, so the main thread's own use of
// them finds the work done instead of doing it again. Nothing here reports
// an error: a library that cannot be loaded is loaded again by the main
// thread where the start needs it, which says why as it always did.
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

class StartWarmUp {
public:
    // Starts the thread; it sets fontconfig up at once.
    StartWarmUp();
    // Joins the thread (see Join).
    ~StartWarmUp();
    StartWarmUp(const StartWarmUp&) = delete;
    StartWarmUp& operator=(const StartWarmUp&) = delete;

    // The application object exists: the thread goes on with the font
    // database, then reads the image plugins' index, and the libraries
    // named (their files) are loaded beside. Called once, from the thread
    // that made the application object.
    void ApplicationMade(const QStringList& libraries);
    // Returns once the font database is filled, or at once when the thread
    // will not fill it (it has ended, or the application object was never
    // made): the main thread then fills it itself, as it would have.
    void FontsReady();
    // Waits for the threads to end: the work handed to it is done by then
    // (a millisecond or two once the fonts are), or, when the application
    // object was never made, none of it. Must come before the application
    // object goes.
    void Join();

    // The libraries of the program folder that every start opens: the
    // database library (with the database engine it links) and the
    // spreadsheet library.
    static QStringList StartLibraries(const QString& programFolder);

private:
    void Run();
    static void LoadLibraries(const QStringList& libraries);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_applicationMade = false;
    bool m_fontsReady = false;
    bool m_stop = false;
    std::thread m_thread;
    std::thread m_libraryThread;
};
