// The blocking transfers behind Network, over libcurl. Certificates and host names are verified;
// only http and https are spoken for GETs; every transfer has a deadline and polls for aborts.
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>

#include <chrono>
#include <mutex>

#include "engine/device/network_private.h"

namespace engine {

namespace {

// Workers may get here at the same moment; call_once lets one do curl's global setup and holds the
// others until it has finished.
void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Ties the curl handle to a scope, so every early return of the transfers cleans it up. The handle
// is null when curl could not make one, which both transfers check before using it.
struct Easy {
  CURL* handle = curl_easy_init();
  ~Easy() {
    if (handle) curl_easy_cleanup(handle);
  }
};

// Curl takes a timeout of 0 as no limit, so zero and negative values become the default: 2.5 gives
// 2500, 0 gives 10000.
long MillisecondsOf(double seconds) {
  return static_cast<long>((seconds > 0 ? seconds : 10) * 1000);
}

// A non-zero return makes curl end the transfer with an error; this is how a cancel or a stop
// reaches a worker blocked inside curl_easy_perform.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const AbortCheck*>(user)->Requested() ? 1 : 0;
}

struct Body {
  std::string* text;
  size_t limit;
  bool overflow = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t bytes = size * count;
  // Called once per chunk, so the limit is tested against what is already held plus the new bytes.
  // With a limit of 100 and 90 held, a chunk of 10 fits and one of 11 is refused whole; the
  // earlier 90 stay in the response body.
  if (body->text->size() + bytes > body->limit) {
    body->overflow = true;
    return 0;  // ends the transfer with a write error
  }
  body->text->append(data, bytes);
  return bytes;
}

void CommonOptions(CURL* curl, const AbortCheck& abort, double timeoutSeconds) {
  // Keeps curl from using signals for its timeouts, which do not mix with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, MillisecondsOf(timeoutSeconds));
  // Curl calls the progress function only when this is 0; otherwise a cancelled transfer would run
  // on to its end or its deadline.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  // Curl keeps just the address, so the AbortCheck must outlive the transfer.
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
}

bool IsWebUrl(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// The host is pasted into a URL, so characters that mean something there, such as '/', '@' or '?',
// are refused. A colon is let through for IPv6 literals.
bool IsPlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host)
    if (!(isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return false;
  return true;
}

}  // namespace

HttpResponse RunHttpGet(const HttpRequest& request, const AbortCheck& abort) {
  HttpResponse response;
  if (!IsWebUrl(request.url)) {
    response.error = "not an http or https address: " + request.url;
    return response;
  }
  EnsureCurl();
  Easy easy;
  if (!easy.handle) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Body body{&response.body, request.maxBodyBytes};
  CommonOptions(easy.handle, abort, request.timeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy.handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same schemes as the first URL.
  curl_easy_setopt(easy.handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy.handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy.handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(easy.handle, CURLOPT_WRITEDATA, &body);
  CURLcode code = curl_easy_perform(easy.handle);
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &response.status);
  // The order matters: an abort and an overflow both surface from curl as an error code, so
  // testing the code first would report them as ConnectionError. The status is judged last, once
  // the transfer itself is known to have completed.
  if (abort.Requested()) {
    response.outcome = NetworkOutcome::Cancelled;
    response.error = "cancelled";
  } else if (body.overflow) {
    response.outcome = NetworkOutcome::DataProcessingError;
    response.error = fmt::format("the reply is longer than {} bytes", request.maxBodyBytes);
  } else if (code != CURLE_OK) {
    response.outcome = NetworkOutcome::ConnectionError;
    response.error = curl_easy_strerror(code);
  } else if (response.status >= 400) {
    response.outcome = NetworkOutcome::ProtocolError;
    response.error = fmt::format("HTTP/1.1 {}", response.status);
  } else {
    response.outcome = NetworkOutcome::Success;
  }
  return response;
}

TcpReadResult RunTcpRead(const TcpReadRequest& request, const AbortCheck& abort) {
  TcpReadResult result;
  if (!IsPlainHost(request.host) || request.port <= 0 || request.port > 65535) {
    result.error = fmt::format("not a host and port: '{}':{}", request.host, request.port);
    return result;
  }
  EnsureCurl();
  Easy easy;
  if (!easy.handle) {
    result.error = "the TCP client could not start";
    return result;
  }
  // Taken before connecting, so that connect and read share one budget: of 10 seconds, a connect
  // of 3 leaves 7 for the reply.
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(MillisecondsOf(request.timeoutSeconds));
  // A colon in the host marks an IPv6 literal, which needs brackets in a URL to keep its own
  // colons apart from the one before the port.
  bool literal6 = request.host.find(':') != std::string::npos;
  std::string url = literal6 ? fmt::format("http://[{}]:{}", request.host, request.port)
                             : fmt::format("http://{}:{}", request.host, request.port);
  CommonOptions(easy.handle, abort, request.timeoutSeconds);
  curl_easy_setopt(easy.handle, CURLOPT_URL, url.c_str());
  // Curl connects and stops there without sending a request; the http scheme only serves to carry
  // host and port.
  curl_easy_setopt(easy.handle, CURLOPT_CONNECT_ONLY, 1L);
  CURLcode code = curl_easy_perform(easy.handle);
  curl_socket_t socket = CURL_SOCKET_BAD;
  if (code == CURLE_OK) code = curl_easy_getinfo(easy.handle, CURLINFO_ACTIVESOCKET, &socket);
  if (code != CURLE_OK || socket == CURL_SOCKET_BAD) {
    result.outcome = abort.Requested() ? NetworkOutcome::Cancelled : NetworkOutcome::ConnectionError;
    result.error = code != CURLE_OK ? curl_easy_strerror(code) : "no socket";
    return result;
  }
  char buffer[512];
  while (true) {
    if (abort.Requested()) {
      result = {NetworkOutcome::Cancelled, {}, "cancelled"};
      return result;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      result = {NetworkOutcome::ConnectionError, {}, "timed out waiting for the reply to end"};
      return result;
    }
    pollfd wait{socket, POLLIN, 0};
    // Waits at most 20 ms, so aborts and the deadline are looked at again even while the peer is
    // silent. The result is not needed: the receive below answers CURLE_AGAIN when there is
    // nothing to read.
    poll(&wait, 1, 20);
    size_t received = 0;
    code = curl_easy_recv(easy.handle, buffer, sizeof buffer, &received);
    if (code == CURLE_AGAIN) continue;
    if (code != CURLE_OK) {
      result = {NetworkOutcome::ConnectionError, {}, curl_easy_strerror(code)};
      return result;
    }
    if (received == 0) break;  // the peer closed the connection
    // With the default limit of 256 and 200 bytes held, 56 more are accepted and 57 end the read.
    // Unlike the HTTP body, the part already received is dropped.
    if (result.data.size() + received > request.maxBytes) {
      result = {NetworkOutcome::DataProcessingError,
                {},
                fmt::format("the reply is longer than {} bytes", request.maxBytes)};
      return result;
    }
    result.data.append(buffer, received);
  }
  result.outcome = NetworkOutcome::Success;
  return result;
}

bool DeviceHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    // An entry may come without an address, so this test must precede the read of its family.
    if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    int family = entry->ifa_addr->sa_family;
    // IFF_UP says the interface is enabled, IFF_RUNNING that it is operational. The list also
    // holds entries that are not IP addresses, which the family test leaves out.
    found = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
            (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace engine
