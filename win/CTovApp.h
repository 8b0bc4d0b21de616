#pragma once
// The framework's application object: the program's module and start-up values,
// the start-up / message loop / exit sequence, and the one place where failures
// that reach a window or dialog procedure are reported. One runs per process;
// it knows nothing of the calculator.
#include <windows.h>

class Exception;

class CTovAppBase {
public:
    virtual ~CTovAppBase() {}
};

class CTovApp : public CTovAppBase {
public:
    CTovApp();
    // Stops being the running application.
    ~CTovApp() override;

    virtual bool InitInstance();
    virtual void ExitInstance();
    // The plain message loop; the result is the quit message's wParam.
    virtual int Run();
    // An exception that escaped a window or dialog procedure. The framework ends it
    // afterwards, so an override only shows it; it must not keep or delete it. The
    // default shows its technical text in an error box.
    virtual void ReportException(Exception* e);
    // What Main returns when InitInstance fails.
    virtual int InitFailureExitCode() { return 0; }

    // Returns 0 at once while another application object is running. Otherwise
    // InitInstance, then Run when that succeeded, then ExitInstance in any case.
    int Main(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showCommand);
    // Null before the first Main and after the running object was destroyed.
    static CTovApp* GetCurrentApp();

    HINSTANCE GetInstance() const { return instance; }
    HINSTANCE GetPreviousInstance() const { return previousInstance; }
    const char* GetCommandLineText() const { return commandLine; }
    int GetShowCommand() const { return showCommand; }

    CTovApp(const CTovApp&) = delete;
    CTovApp& operator=(const CTovApp&) = delete;

private:
    HINSTANCE instance;
    HINSTANCE previousInstance;
    char* commandLine;
    int showCommand;
};
