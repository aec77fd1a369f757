#include "common/send_mail.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/app_state.h"
#include "platform/text/big5.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;

// A socket bound to a free loopback port; listening when asked.
int boundSocket(int* port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// An SMTP server on a loopback port that takes every mail and keeps what the client sent: the
// command lines and the message of DATA. It offers no STARTTLS.
class LoopbackSmtpServer {
 public:
  LoopbackSmtpServer() {
    listener_ = boundSocket(&port_);
    ::listen(listener_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackSmtpServer() { stop(); }

  int port() const { return port_; }

  // Ends the server; what it received can be read afterwards.
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      thread_.join();
    }
    if (listener_ >= 0) {
      ::close(listener_);
      listener_ = -1;
    }
  }

  int connections = 0;
  std::vector<std::string> commands;
  std::string message;

 private:
  void serve() {
    while (!stopping_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        int client = ::accept(listener_, nullptr, nullptr);
        ++connections;
        talk(client);
        ::close(client);
      }
    }
  }

  void send(int client, const std::string& reply) {
    (void)::write(client, reply.data(), reply.size());
  }

  // The next line without its CR LF; false when the client went away.
  bool readLine(int client, std::string* line) {
    for (;;) {
      const size_t end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        *line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      pollfd p{client, POLLIN, 0};
      char chunk[4096];
      ssize_t n = ::poll(&p, 1, 10000) > 0 ? ::read(client, chunk, sizeof chunk) : 0;
      if (n <= 0) {
        return false;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  void talk(int client) {
    buffer_.clear();
    send(client, "220 loopback ESMTP\r\n");
    std::string line;
    while (readLine(client, &line)) {
      commands.push_back(line);
      const std::string verb = line.substr(0, 4);
      if (verb == "EHLO" || verb == "HELO") {
        send(client, "250-loopback\r\n250 8BITMIME\r\n");
      } else if (verb == "DATA") {
        send(client, "354 go on\r\n");
        while (readLine(client, &line) && line != ".") {
          message += line + "\r\n";
        }
        send(client, "250 kept\r\n");
      } else if (verb == "QUIT") {
        send(client, "221 bye\r\n");
        return;
      } else if (verb == "MAIL" || verb == "RCPT" || verb == "RSET" || verb == "NOOP") {
        send(client, "250 ok\r\n");
      } else {
        send(client, "502 not here\r\n");
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::string buffer_;
};

class SendMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = app();
    app().pExePath = dir_.path().string() + "/";
    app().pErrorLogFile = app().pExePath + "AllError.log";
  }
  void TearDown() override { app() = saved_; }

  void writeStartupFile(const std::string& text) {
    std::ofstream(dir_.file("dbstart.ini")) << text;
  }
  std::string errorLog() const {
    std::ifstream in(app().pErrorLogFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string settingsFor(int port) {
    return "[Application]\n; the mail of unattended jobs\nSmtpServer = 127.0.0.1:" +
           std::to_string(port) +
           "\r\nsmtpsender=stock@example.org\nSmtpRecipient= investor@example.org \n";
  }

  // Subject, sender, recipient, other header names and body of a mail as Python's email
  // package reads it (the body from Big5 into UTF-8).
  std::string readByPython(const std::string& message) {
    const std::string file = dir_.file("mail.eml");
    std::ofstream(file, std::ios::binary) << message;
    const char* script =
        "import email, email.header, sys\n"
        "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
        "s = str(email.header.make_header(email.header.decode_header(m['Subject'])))\n"
        "print(s); print(m['From']); print(m['To'])\n"
        "print(','.join(sorted(k for k in m.keys())))\n"
        "sys.stdout.write(m.get_payload(decode=True).decode('big5hkscs'))\n";
    std::string out;
    EXPECT_EQ(testing_support::runProgram({"python3", "-c", script, file}, &out), 0);
    return out;
  }

  testing_support::TempDir dir_;
  AppState saved_;
};

TEST_F(SendMailTest, SendsTheMailToTheServerOfTheStartupFile) {
  struct Case {
    const char* name;
    std::string subject;
    std::string text;
    std::string subjectRead;  // UTF-8
    std::string textRead;     // UTF-8
  };
  const Case cases[] = {
      {"English", "Batch run ended", "All 12 jobs ran.\r\n.\r\nNone failed.", "Batch run ended",
       "All 12 jobs ran.\r\n.\r\nNone failed."},
      {"Chinese", "批次完成"_b5, "總共 12 股"_b5, "批次完成", "總共 12 股"},
      {"Line break in the subject", "Done\r\nBcc: other@example.org", "x",
       "Done  Bcc: other@example.org", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackSmtpServer server;
    writeStartupFile(settingsFor(server.port()));
    SENDMAIL(c.subject, c.text);
    server.stop();
    EXPECT_EQ(server.connections, 1);
    ASSERT_GE(server.commands.size(), 4u);
    EXPECT_EQ(server.commands[1], "MAIL FROM:<stock@example.org>");
    EXPECT_EQ(server.commands[2], "RCPT TO:<investor@example.org>");
    EXPECT_EQ(readByPython(server.message),
              c.subjectRead + "\n<stock@example.org>\n<investor@example.org>\n" +
                  "Content-Transfer-Encoding,Content-Type,Date,From,MIME-Version,Subject,To\n" +
                  c.textRead);
    EXPECT_EQ(errorLog(), "");
  }
}

TEST_F(SendMailTest, NothingIsSentWithoutServerSenderAndRecipient) {
  LoopbackSmtpServer server;
  const std::string server_ = "SmtpServer=127.0.0.1:" + std::to_string(server.port()) + "\n";
  const std::string cases[] = {
      "",
      "SmtpSender=stock@example.org\nSmtpRecipient=investor@example.org\n",
      server_ + "SmtpRecipient=investor@example.org\n",
      server_ + "SmtpSender=stock@example.org\nSmtpRecipient=\n",
  };
  for (const std::string& settings : cases) {
    SCOPED_TRACE(settings);
    writeStartupFile(settings);
    SENDMAIL("subject", "text");
  }
  std::filesystem::remove(dir_.file("dbstart.ini"));
  SENDMAIL("subject", "text");  // no start-up file
  server.stop();
  EXPECT_EQ(server.connections, 0);
  EXPECT_EQ(errorLog(), "");
}

TEST_F(SendMailTest, AnAddressThatCouldAddCommandsIsRefusedAndLogged) {
  LoopbackSmtpServer server;
  writeStartupFile("SmtpServer=127.0.0.1:" + std::to_string(server.port()) +
                   "\nSmtpSender=stock@example.org\nSmtpRecipient=a@b.org> NOTIFY=NEVER\n");
  MailSettings settings = mailSettings();
  settings.recipient = "a@b.org>\r\nRCPT TO:<c@d.org";
  EXPECT_TRUE(sendMail(settings, "s", "t").isInvalidArgument());
  SENDMAIL("s", "t");
  server.stop();
  EXPECT_EQ(server.connections, 0);
  EXPECT_NE(errorLog().find("SENDMAIL: not a mail address: a@b.org> NOTIFY=NEVER"),
            std::string::npos)
      << errorLog();
}

TEST_F(SendMailTest, AFailedConnectionGoesToTheErrorLogWithoutTheSecret) {
  int port = 0;
  ::close(boundSocket(&port));  // nothing listens there now
  writeStartupFile("SmtpServer=smtp://robot:s3cret-Pw@127.0.0.1:" + std::to_string(port) +
                   "\nSmtpSender=stock@example.org\nSmtpRecipient=investor@example.org\n"
                   "SmtpUser=robot\nSmtpPassword=s3cret-Pw\n");
  SENDMAIL("subject", "text");
  const std::string log = errorLog();
  EXPECT_NE(log.find("SENDMAIL: mail through smtp://127.0.0.1:" + std::to_string(port) +
                     " not sent: Couldn't connect to server"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
}

// With a log-in the password may only cross an encrypted connection: a server without STARTTLS
// gets no mail and no password.
TEST_F(SendMailTest, ALogInNeedsAnEncryptedConnection) {
  LoopbackSmtpServer server;
  writeStartupFile(settingsFor(server.port()) + "SmtpUser=robot\nSmtpPassword=s3cret-Pw\n");
  SENDMAIL("subject", "text");
  server.stop();
  EXPECT_EQ(server.connections, 1);
  for (const std::string& command : server.commands) {
    EXPECT_EQ(command.find("AUTH"), std::string::npos) << command;
    EXPECT_EQ(command.find("MAIL"), std::string::npos) << command;
  }
  EXPECT_TRUE(server.message.empty());
  const std::string log = errorLog();
  EXPECT_NE(
      log.find("SENDMAIL: mail through 127.0.0.1:" + std::to_string(server.port()) + " not sent:"),
      std::string::npos)
      << log;
  EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
}

}  // namespace
}  // namespace common
