#include "support/GtkExportPrint.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <dlfcn.h>

#include <wx/gtk/print.h>
#include <wx/print.h>

namespace {

// The few GTK and GObject calls needed, found in the toolkit's own GTK at run
// time: the GTK development headers are not a build dependency.
typedef struct _GtkPaperSize GtkPaperSize;
struct GtkError {
    unsigned int domain;
    int code;
    char* message;
};
constexpr int kActionExport = 3;   // GTK_PRINT_OPERATION_ACTION_EXPORT
constexpr int kResultError = 0;    // GTK_PRINT_OPERATION_RESULT_ERROR
constexpr int kResultApply = 1;    // GTK_PRINT_OPERATION_RESULT_APPLY

struct Gtk {
    GtkPrintOperation* (*operationNew)();
    void (*setPrintSettings)(GtkPrintOperation*, GtkPrintSettings*);
    void (*setDefaultPageSetup)(GtkPrintOperation*, GtkPageSetup*);
    void (*setExportFilename)(GtkPrintOperation*, const char*);
    int (*run)(GtkPrintOperation*, int, void*, GtkError**);
    GtkPageSetup* (*pageSetupNew)();
    void (*setOrientation)(GtkPageSetup*, int);
    void (*setPaperSize)(GtkPageSetup*, GtkPaperSize*);
    int (*settingsOrientation)(GtkPrintSettings*);
    GtkPaperSize* (*settingsPaperSize)(GtkPrintSettings*);
    void (*paperSizeFree)(GtkPaperSize*);
    unsigned long (*connect)(void*, const char*, void (*)(), void*, void*, int);
    void (*unref)(void*);
    void (*errorFree)(GtkError*);
    bool ok = false;
};

template <class F>
bool Find(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
}

const Gtk& GetGtk() {
    static const Gtk gtk = [] {
        Gtk g{};
        g.ok = Find(g.operationNew, "gtk_print_operation_new") &&
               Find(g.setPrintSettings, "gtk_print_operation_set_print_settings") &&
               Find(g.setDefaultPageSetup, "gtk_print_operation_set_default_page_setup") &&
               Find(g.setExportFilename, "gtk_print_operation_set_export_filename") &&
               Find(g.run, "gtk_print_operation_run") && Find(g.pageSetupNew, "gtk_page_setup_new") &&
               Find(g.setOrientation, "gtk_page_setup_set_orientation") &&
               Find(g.setPaperSize, "gtk_page_setup_set_paper_size_and_default_margins") &&
               Find(g.settingsOrientation, "gtk_print_settings_get_orientation") &&
               Find(g.settingsPaperSize, "gtk_print_settings_get_paper_size") &&
               Find(g.paperSizeFree, "gtk_paper_size_free") && Find(g.connect, "g_signal_connect_data") &&
               Find(g.unref, "g_object_unref") && Find(g.errorFree, "g_error_free");
        return g;
    }();
    return gtk;
}

struct Job {
    wxGtkPrinter* printer;
    wxPrintout* printout;
};

void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, void* data) {
    Job* job = static_cast<Job*>(data);
    job->printer->BeginPrint(job->printout, operation, context);
}

void OnDrawPage(GtkPrintOperation* operation, GtkPrintContext* context, int page, void* data) {
    Job* job = static_cast<Job*>(data);
    job->printer->DrawPage(job->printout, operation, context, page);
}

void OnEndPrint(GtkPrintOperation*, GtkPrintContext*, void* data) {
    static_cast<Job*>(data)->printout->OnEndPrinting();
}

// Ends the process when the job has not finished in time: a hung print
// operation must fail the test, not stall the run.
class Watchdog {
public:
    explicit Watchdog(int seconds)
        : thread_([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "The GTK print operation did not finish in %d s\n", seconds);
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace

std::string PrintThroughGtkToPdf(wxPrintout& printout, const wxPrintData& data, const std::string& pdfPath,
                                 int timeoutSeconds) {
    const Gtk& gtk = GetGtk();
    if (!gtk.ok) return "the GTK print functions were not found";
    wxPrintDialogData dialogData(data);
    wxPrintData settingsData = dialogData.GetPrintData();
    settingsData.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(settingsData.GetNativeData());
    if (!native) return "the print data is not the GTK backend's";
    GtkPrintSettings* settings = native->GetPrintConfig();

    // The page set-up the toolkit's own print command gives the operation.
    GtkPageSetup* pageSetup = gtk.pageSetupNew();
    gtk.setOrientation(pageSetup, gtk.settingsOrientation(settings));
    if (GtkPaperSize* paper = gtk.settingsPaperSize(settings)) {
        gtk.setPaperSize(pageSetup, paper);
        gtk.paperSizeFree(paper);
    }

    wxGtkPrinter printer(&dialogData);
    Job job{&printer, &printout};
    GtkPrintOperation* operation = gtk.operationNew();
    gtk.setPrintSettings(operation, settings);
    gtk.setDefaultPageSetup(operation, pageSetup);
    gtk.setExportFilename(operation, pdfPath.c_str());
    gtk.connect(operation, "begin-print", reinterpret_cast<void (*)()>(&OnBeginPrint), &job, nullptr, 0);
    gtk.connect(operation, "draw-page", reinterpret_cast<void (*)()>(&OnDrawPage), &job, nullptr, 0);
    gtk.connect(operation, "end-print", reinterpret_cast<void (*)()>(&OnEndPrint), &job, nullptr, 0);

    std::string failure;
    {
        const Watchdog watchdog(timeoutSeconds);
        GtkError* error = nullptr;
        const int result = gtk.run(operation, kActionExport, nullptr, &error);
        if (result == kResultError) {
            failure = std::string("the print operation failed: ") + (error && error->message ? error->message : "?");
        } else if (result != kResultApply) {
            failure = "the print operation ended with " + std::to_string(result);
        }
        if (error) gtk.errorFree(error);
    }
    gtk.unref(operation);
    gtk.unref(pageSetup);
    // The printer context begin-print made is the job's to free.
    delete printout.GetDC();
    printout.SetDC(nullptr);
    if (failure.empty() && wxPrinter::GetLastError() == wxPRINTER_ERROR) failure = "the printer reported an error";
    return failure;
}
