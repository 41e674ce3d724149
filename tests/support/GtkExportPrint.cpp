/*
 * Prints a wxPrintout to a PDF file by running a GTK print operation in export mode, without a
 * dialog. The operation's signals are passed to a wxGtkPrinter and the printout through a Job,
 * while a Watchdog limits how long the run may take. The result is an empty string on success,
 * otherwise a description of the failure.
 */
#include "support/GtkExportPrint.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <gtk/gtk.h>

#include <wx/gtk/print.h>
#include <wx/print.h>

namespace {

// Borrowed pointers handed to the signal handlers as user data. The Job lives on the caller's
// stack, which works because the operation runs to its end before that function returns.
struct Job {
    wxGtkPrinter* printer;
    wxPrintout* printout;
};

void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, void* data) {
    Job* job = static_cast<Job*>(data);
    job->printer->BeginPrint(job->printout, operation, context);
}

// GTK counts pages from 0, and the number is passed on unchanged.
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
              // The predicate guards against spurious wake-ups and returns at once if the job
              // finished before the wait began. False means the time ran out with the job still
              // unfinished.
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "The GTK print operation did not finish in %d s\n", seconds);
                  // Exits without running destructors or exit handlers, which could block on the
                  // hung main thread.
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            // The flag is set under the lock so the notification can't fall between the thread's
            // check and its sleep. The lock is released before the join, because the thread needs
            // it to wake up.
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
    // Declared last so that the mutex, condition and flag exist before the thread starts using
    // them.
    std::thread thread_;
};

}  // namespace

std::string PrintThroughGtkToPdf(wxPrintout& printout, const wxPrintData& data, const std::string& pdfPath,
                                 int timeoutSeconds) {
    wxPrintDialogData dialogData(data);
    wxPrintData settingsData = dialogData.GetPrintData();
    // Carries the generic settings over to the native object, so it must come before the GTK
    // settings are read.
    settingsData.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(settingsData.GetNativeData());
    if (!native) return "the print data is not the GTK backend's";
    GtkPrintSettings* settings = native->GetPrintConfig();

    // The page set-up the toolkit's own print command gives the operation.
    GtkPageSetup* pageSetup = gtk_page_setup_new();
    gtk_page_setup_set_orientation(pageSetup, gtk_print_settings_get_orientation(settings));
    // Null means that no paper size is set, and the page set-up then keeps its default.
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size_and_default_margins(pageSetup, paper);
        gtk_paper_size_free(paper);
    }

    wxGtkPrinter printer(&dialogData);
    Job job{&printer, &printout};
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(operation, settings);
    gtk_print_operation_set_default_page_setup(operation, pageSetup);
    gtk_print_operation_set_export_filename(operation, pdfPath.c_str());
    g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginPrint), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), &job);
    g_signal_connect(operation, "end-print", G_CALLBACK(OnEndPrint), &job);

    std::string failure;
    {
        // The inner block ends the watchdog's life right after the run, so clean-up isn't timed.
        const Watchdog watchdog(timeoutSeconds);
        GError* error = nullptr;
        const GtkPrintOperationResult result =
            gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
        if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
            failure = std::string("the print operation failed: ") + (error && error->message ? error->message : "?");
        } else if (result != GTK_PRINT_OPERATION_RESULT_APPLY) {
            failure = "the print operation ended with " + std::to_string(static_cast<int>(result));
        }
        if (error) g_error_free(error);
    }
    g_object_unref(operation);
    g_object_unref(pageSetup);
    // The printer context begin-print made is the job's to free.
    delete printout.GetDC();
    // Keeps the printout from holding a pointer to the deleted context.
    printout.SetDC(nullptr);
    // Consulted only when GTK reported no failure, so its more specific message is kept.
    if (failure.empty() && wxPrinter::GetLastError() == wxPRINTER_ERROR) failure = "the printer reported an error";
    return failure;
}
