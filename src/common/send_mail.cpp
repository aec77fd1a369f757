/*
 * Sends one plain-text mail over SMTP with libcurl, using the server, sender, recipient and
 * optional login read from the startup settings. sendMail checks the settings and addresses and
 * builds the whole message in memory: the headers, a Big5 subject, and the body in base64. It then
 * streams the message to curl through readUpload and reports the outcome as a Status. SENDMAIL is
 * the quiet wrapper around it. curl's global setup runs once per process, before the first handle
 * is made.
 */
#include "common/send_mail.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "common/error_log.h"
#include "common/startup_file.h"

namespace common {
namespace {

// Standard base64 with '=' padding: each 3 bytes become 4 digits. For example, "Ma" (n = 2) packs
// 0x4D6100 and gives T, W, E and one '='.
std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) {
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (size_t k = 0; k < 4; ++k) {
      // Digit k is written while k <= n. A final group of 1 byte therefore gives two digits and
      // "==", and a group of 2 bytes gives three digits and "=".
      out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

// The body in base64 lines of 76 characters, each ended by CR LF.
std::string base64Lines(std::string_view bytes) {
  const std::string encoded = base64(bytes);
  std::string out;
  for (size_t i = 0; i < encoded.size(); i += 76) {
    out += encoded.substr(i, 76);
    out += "\r\n";
  }
  return out;
}

// The subject on one header line: line breaks become blanks, so that the subject cannot end
// the header; a subject with bytes outside printable ASCII goes as a Big5 encoded word.
std::string subjectHeader(std::string subject) {
  std::replace_if(
      subject.begin(), subject.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  const bool plain = std::all_of(subject.begin(), subject.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  return plain ? subject : "=?Big5?B?" + base64(subject) + "?=";
}

// "Thu, 17 Dec 2026 09:30:00 +0800", from the local time, independent of the locale.
std::string mailDate() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC. For example, 28800 becomes 480 minutes and prints
  // "+0800", while -12600 becomes -210 and prints "-0330".
  const long offset = local.tm_gmtoff / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                std::labs(offset) / 60, std::labs(offset) % 60);
  return text;
}

// An address goes into the SMTP commands and the headers as it is: it may not hold blanks,
// control characters or angle brackets, and needs an "@".
bool plainAddress(const std::string& address) {
  return address.find('@') != std::string::npos &&
         std::none_of(address.begin(), address.end(), [](char c) {
           return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '<' || c == '>';
         });
}

std::string serverUrl(const std::string& server) {
  return server.find("://") != std::string::npos ? server : "smtp://" + server;
}

// The server as the log may show it: a URL's "user:password@" is left out.
std::string serverForLog(const std::string& server) {
  const size_t scheme = server.find("://");
  const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t at = server.find('@', from);
  const size_t slash = server.find('/', from);
  if (at == std::string::npos || (slash != std::string::npos && slash < at)) {
    return server;
  }
  return server.substr(0, from) + server.substr(at + 1);
}

// `text` with every occurrence of `secret` masked.
std::string masked(std::string text, const std::string& secret) {
  // An empty secret (no password set) leaves the text unchanged, since it would match at every
  // position.
  if (secret.empty()) {
    return text;
  }
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "***");
  }
  return text;
}

// The message is read out of a view, so the string it points to must live until curl_easy_perform
// returns; sendMail's local message does.
struct Upload {
  std::string_view data;
  size_t sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  // Copies at most what curl's buffer takes. Once everything is sent it returns 0, which tells
  // curl the upload is complete.
  const size_t n = std::min(size * count, upload->data.size() - upload->sent);
  std::memcpy(buffer, upload->data.data() + upload->sent, n);
  upload->sent += n;
  return n;
}

void initialiseCurl() {
  static std::once_flag once;
  // curl_global_init must run once before any handle is made; call_once keeps that true when mail
  // is sent from several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

MailSettings mailSettings() {
  return MailSettings{startupSetting("SmtpServer"), startupSetting("SmtpSender"),
                      startupSetting("SmtpRecipient"), startupSetting("SmtpUser"),
                      startupSetting("SmtpPassword")};
}

xbase::Status sendMail(const MailSettings& settings, const std::string& subject,
                       const std::string& text) {
  if (!settings.complete()) {
    return xbase::Status::InvalidArgument("mail server, sender or recipient not set");
  }
  // Both addresses are checked before any network work, since they are written between angle
  // brackets into the SMTP commands and the headers.
  for (const std::string* address : {&settings.sender, &settings.recipient}) {
    if (!plainAddress(*address)) {
      return xbase::Status::InvalidArgument("not a mail address: " + *address);
    }
  }
  const std::string message = "Date: " + mailDate() + "\r\nFrom: <" + settings.sender +
                              ">\r\nTo: <" + settings.recipient +
                              ">\r\nSubject: " + subjectHeader(subject) +
                              "\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: text/plain; charset=Big5\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\n" +
                              base64Lines(text);

  initialiseCurl();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    return xbase::Status::IoError("mail client could not be made");
  }
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, ("<" + settings.recipient + ">").c_str()), curl_slist_free_all);
  Upload upload{message};
  // Zeroed so that error[0] shows afterwards whether curl wrote a detailed reason.
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, serverUrl(settings.server).c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, ("<" + settings.sender + ">").c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kMailSeconds);
  // Keeps curl from using signals for its timeouts, which matters when mail is sent from a thread
  // other than the main one.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Only smtp and smtps URLs are accepted, so a server setting that names another scheme fails
  // instead of reaching another protocol.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  if (!settings.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    // With a login, TLS is required, so the password is never sent in clear; the transfer fails if
    // the server cannot do TLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  } else {
    // Without a login, TLS is used when the server offers it, and the mail goes in clear
    // otherwise.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  }
  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    std::string reason = curl_easy_strerror(result);
    if (error[0] != '\0') {
      reason += " (" + std::string(error) + ")";
    }
    // The logged message shows the server without its login part, and the password is masked out
    // of every part of it, including curl's own text.
    return xbase::Status::IoError(
        masked("mail through " + serverForLog(settings.server) + " not sent: " + reason,
               settings.password));
  }
  return xbase::Status::Ok();
}

void SENDMAIL(const std::string& subject, const std::string& text) {
  const MailSettings settings = mailSettings();
  // Mail that is not configured is skipped silently. Failures go to the error log and are not
  // shown to the user.
  if (!settings.complete()) {
    return;
  }
  if (xbase::Status s = sendMail(settings, subject, text); !s.ok()) {
    appendErrorLog("SENDMAIL: " + s.message());
  }
}

}  // namespace common
