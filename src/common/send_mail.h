#pragma once

#include <string>

#include "platform/xbase/status.h"

namespace common {

// Where SENDMAIL sends: settings of the kit's start-up file (see startup_file.h).
//   SmtpServer     host, host:port or a URL "smtp://host:port" / "smtps://host" (port 25 when
//                  none is given)
//   SmtpSender     the sender's address
//   SmtpRecipient  the recipient's address
//   SmtpUser       the account to log in with; none: no log-in
//   SmtpPassword   its password
// The keys of the server and the sender are the ones message table 2 names (173, 174).
struct MailSettings {
  std::string server;
  std::string sender;
  std::string recipient;
  std::string user;
  std::string password;

  // True when a mail can be addressed: server, sender and recipient all set.
  bool complete() const { return !server.empty() && !sender.empty() && !recipient.empty(); }
};

// The settings as the start-up file holds them now.
MailSettings mailSettings();

// Sends one mail of `subject` and `text` (Big5 program text, sent as Big5) from the sender to
// the recipient. The server's STARTTLS is used when it offers it; with a log-in the connection
// must be encrypted, so that a password never crosses the network in the clear. Waits at most
// kConnectSeconds for the connection and kMailSeconds for the whole exchange.
// IoError names the server (without any credentials in it) and the reason; InvalidArgument for
// incomplete settings or an address with blanks, controls or angle brackets.
xbase::Status sendMail(const MailSettings& settings, const std::string& subject,
                       const std::string& text);
inline constexpr long kConnectSeconds = 15;
inline constexpr long kMailSeconds = 60;

// SENDMAIL: sends the mail with the start-up file's settings. Incomplete settings send nothing
// and say nothing. Any other failure, a connection that cannot be made first of all, is written
// to the error log (no box is shown, so unattended runs go on).
void SENDMAIL(const std::string& subject, const std::string& text);

}  // namespace common
