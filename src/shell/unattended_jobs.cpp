/*
 * Runs command-line jobs without a person at the screen. JobRegistry maps upper-cased switch names
 * to jobs, and switchOf matches an argument exactly against the fixed switch list. runJob looks up
 * the job and runs it while an UnattendedSink is in scope. UnattendedSink swaps the kit's Ui for a
 * JobSink that wraps the headless sink, counts error boxes and forwards every call; its destructor
 * puts the previous Ui back. runJob counts a job as failed when it returned false or showed any
 * error box.
 */
#include "shell/unattended_jobs.h"

#include <unistd.h>

#include <memory>

#include "common/error_log.h"
#include "common/headless_run.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/xbase/file_names.h"

namespace shell {

namespace {

// A box text with the kit's "//" line marks made line breaks, as a window shows them.
std::string withLineBreaks(std::string text) {
  // The search restarts one past the replaced spot because "\n" is a single character. For
  // example, "a///b" becomes "a\n/b": the leftover "/" is not a pair.
  for (size_t at = text.find("//"); at != std::string::npos; at = text.find("//", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

}  // namespace

// The sink of an unattended job: the headless sink, counting the error boxes it is given.
class JobSink : public kit::Ui {
 public:
  // The Ui every call is forwarded to, taken from the kit when the JobSink is installed.
  std::unique_ptr<kit::Ui> inner;
  // Counts only error boxes; other box kinds pass through uncounted.
  int errors = 0;

  // Message-line rewrites (the progress of long work) reach standard error only when a person
  // may be watching it; a run whose standard error is a file or a mail gets the messages alone.
  bool progress = ::isatty(STDERR_FILENO) == 1;

  // The box is counted before forwarding, and the forwarded text has its "//" marks turned into
  // line breaks.
  int box(kit::BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int preset) override {
    if (kind == kit::BoxKind::kError) {
      ++errors;
    }
    return inner->box(kind, title, withLineBreaks(text), buttons, preset);
  }
  void pause(double seconds) override { inner->pause(seconds); }
  int waitKey(double seconds) override { return inner->waitKey(seconds); }
  void messageOn(const std::string& text) override { inner->messageOn(text); }
  // Only rewrites are filtered; messageOn and messageOff always reach the inner sink.
  void messageUpdate(const std::string& text) override {
    if (progress) {
      inner->messageUpdate(text);
    }
  }
  void messageOff() override { inner->messageOff(); }
  void tone(double frequency, double duration) override { inner->tone(frequency, duration); }
  void showTextFile(const std::string& path, const std::string& title) override {
    inner->showTextFile(path, title);
  }
  bool interactive() const override { return inner->interactive(); }
  std::optional<std::string> inputLine(const InputRequest& request) override {
    return inner->inputLine(request);
  }
  InputAnswer inputLineAnswer(const InputRequest& request) override {
    return inner->inputLineAnswer(request);
  }
  void showText(const std::string& title, const std::string& text) override {
    inner->showText(title, text);
  }
  std::vector<std::string> pickList(const PickRequest& request) override {
    return inner->pickList(request);
  }
  std::optional<std::string> openFile(const OpenFileRequest& request) override {
    return inner->openFile(request);
  }
  void dealWindow(const DealRequest& request) override { inner->dealWindow(request); }
};

// The current Ui is taken out first so that it can be restored later. inner then becomes the Ui
// that is current after useHeadlessSink, because setUi hands back the one the JobSink replaces.
UnattendedSink::UnattendedSink() {
  std::unique_ptr<kit::Ui> before = kit::setUi(nullptr);
  common::useHeadlessSink();
  auto sink = std::make_unique<JobSink>();
  // sink_ is a non-owning pointer; the kit owns the JobSink once setUi takes it.
  sink_ = sink.get();
  sink_->inner = kit::setUi(std::move(sink));
  before_ = std::move(before);
}

// setUi returns the JobSink; discarding that return destroys the JobSink and, with it, the inner
// headless sink it owns.
UnattendedSink::~UnattendedSink() {
  kit::setUi(std::move(before_));
}

// Reads the count from the JobSink installed by the constructor.
int UnattendedSink::errorBoxes() const {
  return sink_->errors;
}

const std::vector<std::string>& switchNames() {
  static const std::vector<std::string> names = {
      "/STM303",    "/STM300",    "/STM301",    "/STM900",    "/STM909",    "/BATCH",
      "/STM603UP1", "/STM603UP2", "/STM603UP3", "/STM603UP4", "/STM603UP5", "/STM603DN1",
      "/STM603DN2", "/STM603DN3", "/STM603DN4", "/STM603DN5", "/STM602A",   "/STM602B",
      "/STM112",    "/STM615",    "/STM620",    "/STM630A",   "/STM630B",   "/STM636A",
      "/STM636B",   "/STM622",
  };
  return names;
}

std::string switchOf(const std::string& argument) {
  // The whole argument is upper-cased and compared for equality only, so "/stm603up2" returns
  // "/STM603UP2".
  const std::string upper = xbase::toUpperAscii(argument);
  for (const std::string& name : switchNames()) {
    if (upper == name) {
      return name;
    }
  }
  return {};
}

JobRegistry& JobRegistry::global() {
  static JobRegistry registry;
  return registry;
}

void JobRegistry::add(const std::string& switchName, Job job) {
  // The key is upper-cased, so "/batch" and "/BATCH" share one entry, and a later add replaces the
  // earlier job.
  jobs_[xbase::toUpperAscii(switchName)] = std::move(job);
}

const Job* JobRegistry::find(const std::string& switchName) const {
  auto it = jobs_.find(xbase::toUpperAscii(switchName));
  // An entry holding an empty std::function counts as absent.
  return it == jobs_.end() || !it->second ? nullptr : &it->second;
}

// The names come out in the map's byte order of upper-case names, not in switchNames order, and
// entries with empty jobs are skipped.
std::vector<std::string> JobRegistry::switches() const {
  std::vector<std::string> out;
  out.reserve(jobs_.size());
  for (const auto& [name, job] : jobs_) {
    if (job) {
      out.push_back(name);
    }
  }
  return out;
}

JobOutcome runJob(const std::string& switchName, const std::string& count,
                  const std::string& folder) {
  // The sink is created before the lookup, so the "not available" message also goes through the
  // unattended sink.
  UnattendedSink sink;
  const Job* job = JobRegistry::global().find(switchName);
  if (job == nullptr) {
    kit::DBMSGERR(switchName + " is not available in this version of the program.");
    return JobOutcome::kNotBuilt;
  }
  bool done = (*job)(count, folder);
  // A false return with no error box gets a generic message, so every failure is told; if error
  // boxes were already shown, nothing is added.
  if (!done && sink.errorBoxes() == 0) {
    kit::DBMSGERR(switchName + " did not finish its work.");
  }
  // A job that returned true but showed an error box still ends as kFailed.
  return done && sink.errorBoxes() == 0 ? JobOutcome::kSucceeded : JobOutcome::kFailed;
}

}  // namespace shell
