#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Ui;
}

namespace shell {

// The command-line switches, in the order in which the first argument is compared with them:
// "/STM303" (download), "/STM300" and "/STM301" (imports of the newest n data files), "/STM900"
// and "/STM909" (parsing and checking of report texts), "/BATCH" (one pass of the batch runner),
// "/STM603UP1".."/STM603UP5" and "/STM603DN1".."/STM603DN5" (market-breadth statistics),
// "/STM602A", "/STM602B", "/STM112", "/STM615", "/STM620", "/STM630A", "/STM630B", "/STM636A",
// "/STM636B" and "/STM622" (scans and listings).
const std::vector<std::string>& switchNames();

// The switch that `argument` names: the argument in capitals equals it as a whole ("/stm303"
// names "/STM303"; "/STM303X", "STM303" and " /STM303" name none). "" when none.
std::string switchOf(const std::string& argument);

// One unattended job: runs its feature's entry in automatic mode with the command line's second
// argument (the count, as text) and third argument (a folder), and returns true when the job
// did its work. It asks nothing; its messages go to the kit's boxes, which an unattended run
// sends to standard error and the error log.
using Job = std::function<bool(const std::string& count, const std::string& folder)>;

// The jobs the program can run, by switch. Each subsystem that owns a job adds it once at
// start-up (subsystems.cpp); a switch without a job is known but not available.
class JobRegistry {
 public:
  static JobRegistry& global();

  // Adds or replaces the job of `switchName` (any case); an empty job takes it away.
  void add(const std::string& switchName, Job job);
  // The job of `switchName`, or null.
  const Job* find(const std::string& switchName) const;
  // The switches that have a job, in order.
  std::vector<std::string> switches() const;

 private:
  std::map<std::string, Job> jobs_;
};

class JobSink;

// The sink of unattended runs, in place for the scope's lifetime (then the sink before comes
// back): no display needed and nothing blocks; boxes and message lines go to standard error and
// box texts also to the error log, the kit's "//" line marks as line breaks; the rewrites of a
// message line (progress) go to standard error only when it is a terminal; questions get the
// answer that stops; waits do not wait.
class UnattendedSink {
 public:
  UnattendedSink();
  ~UnattendedSink();
  UnattendedSink(const UnattendedSink&) = delete;
  UnattendedSink& operator=(const UnattendedSink&) = delete;

  // Error boxes shown so far in the scope.
  int errorBoxes() const;

 private:
  std::unique_ptr<kit::Ui> before_;
  JobSink* sink_ = nullptr;
};

// How a switch's job ended.
enum class JobOutcome { kSucceeded, kFailed, kNotBuilt };

// Runs the job of `switchName` with the sink of unattended runs in place. The job failed when it
// returned false or showed an error box. A switch without a job fails with "<switch> is not
// available in this version of the program.", told the same way.
JobOutcome runJob(const std::string& switchName, const std::string& count,
                  const std::string& folder);

}  // namespace shell
