#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testing_support {

// Another copy of the program: `body` runs in a child process (fork) and the test and the child
// take turns through two pipes: each side says when it has done a step (say) and waits for the
// other's word (hear). The child ends when `body` returns; the object waits for it when it goes.
class OtherCopy {
 public:
  // The child's end of the conversation.
  class Line {
   public:
    Line(int in, int out) : in_(in), out_(out) {}
    void say(char word = 'y') { (void)!write(out_, &word, 1); }
    char hear() {
      char word = 0;
      return read(in_, &word, 1) == 1 ? word : 0;
    }

   private:
    int in_;
    int out_;
  };

  explicit OtherCopy(const std::function<void(Line&)>& body) {
    int toChild[2];
    int toParent[2];
    EXPECT_EQ(pipe(toChild), 0);
    EXPECT_EQ(pipe(toParent), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(toParent[0]);
      Line line(toChild[0], toParent[1]);
      body(line);
      _exit(0);
    }
    close(toChild[0]);
    close(toParent[1]);
    line_ = Line(toParent[0], toChild[1]);
    in_ = toParent[0];
    out_ = toChild[1];
  }
  ~OtherCopy() {
    close(out_);
    close(in_);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  void say(char word = 'y') { line_.say(word); }
  // The child's next word; 0 when it ended without one.
  char hear() { return line_.hear(); }

 private:
  pid_t pid_ = -1;
  Line line_{-1, -1};
  int in_ = -1;
  int out_ = -1;
};

}  // namespace testing_support
