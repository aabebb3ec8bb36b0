#include "platform/CurlFtpConnection.h"

#include "platform/TaskChannel.h"

#include <QObject>

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

std::mutex theSettingsMutex;
CurlFtpConnection::Timeouts theTimeouts;
QByteArray theCertificateAuthorities;

// A name listing as it arrives, refused once it grows beyond the caps.
struct Listing {
  QByteArray bytes;
  qsizetype lines = 0;
  bool tooLong = false;
};

size_t collect(char *data, size_t size, size_t count, void *userp) {
  auto *listing = static_cast<Listing *>(userp);
  const QByteArrayView chunk(data, qsizetype(size * count));
  listing->lines += chunk.count('\n');
  if (listing->bytes.size() + chunk.size() > CurlFtpConnection::kMaxListingBytes ||
      listing->lines > CurlFtpConnection::kMaxListingNames) {
    listing->tooLong = true;
    return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
  }
  listing->bytes.append(chunk);
  return size * count;
}

size_t writeToFile(char *data, size_t size, size_t count, void *userp) {
  const int fd = *static_cast<int *>(userp);
  size_t left = size * count;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
    data += n;
    left -= size_t(n);
  }
  return size * count;
}

QList<QByteArray> splitLines(const QByteArray &bytes) {
  QList<QByteArray> names;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    if (!line.isEmpty())
      names << line;
  }
  return names;
}

} // namespace

// Owns the libcurl handles and the thread that uses them. The handles are touched only by that
// thread (and curl_multi_wakeup, which libcurl allows from any thread).
struct CurlFtpConnection::Worker {
  struct Job {
    std::function<void()> run;
    QString fileToRemoveIfDropped;
  };

  Worker() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    easy = curl_easy_init();
    thread = std::thread([this] { loop(); });
  }

  void loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return aborting || !jobs.empty(); });
        if (jobs.empty())
          break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job.run();
    }
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
  }

  // Owner thread: queues a step. `run` works on this thread and returns the report, which
  // runs on the owner thread once the connection is no longer busy.
  void start(std::function<std::function<void()>()> run, const QString &fileToRemoveIfDropped = QString()) {
    busy = true;
    std::lock_guard lock(mutex);
    jobs.push_back({[this, run = std::move(run)] {
                      channel->post([this, report = run()] {
                        busy = false;
                        report();
                      });
                    },
                    fileToRemoveIfDropped});
    changed.notify_all();
  }

  // Called on the owner thread when the connection goes. The sockets are shut down first, so
  // neither a running transfer nor the closing of the connection waits for the server.
  void stop() {
    aborting = true;
    shutDownSockets();
    curl_multi_wakeup(multi);
    {
      std::lock_guard lock(mutex);
      for (const Job &job : jobs)
        if (!job.fileToRemoveIfDropped.isEmpty())
          ::unlink(job.fileToRemoveIfDropped.toLocal8Bit().constData());
      jobs.clear();
      changed.notify_all();
    }
    thread.join();
  }

  void shutDownSockets() {
    std::lock_guard lock(socketMutex);
    for (int fd : sockets)
      ::shutdown(fd, SHUT_RDWR);
  }

  static curl_socket_t openSocket(void *clientp, curlsocktype, struct curl_sockaddr *address) {
    auto *self = static_cast<Worker *>(clientp);
    std::lock_guard lock(self->socketMutex);
    if (self->aborting)
      return CURL_SOCKET_BAD;
    const int fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd >= 0)
      self->sockets.insert(fd);
    return fd >= 0 ? fd : CURL_SOCKET_BAD;
  }

  static int closeSocket(void *clientp, curl_socket_t fd) {
    auto *self = static_cast<Worker *>(clientp);
    std::lock_guard lock(self->socketMutex);
    self->sockets.erase(fd);
    return ::close(fd);
  }

  // Common options of every step; `url` must outlive nothing (libcurl copies it). A bounded
  // step also ends when its total time is up.
  void prepare(const QByteArray &url, bool bounded) {
    Timeouts limits;
    QByteArray authorities;
    {
      std::lock_guard lock(theSettingsMutex);
      limits = theTimeouts;
      authorities = theCertificateAuthorities;
    }
    curl_easy_reset(easy);
    if (!authorities.isEmpty())
      curl_easy_setopt(easy, CURLOPT_CAINFO, authorities.constData());
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(limits.connect));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(limits.stall));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.reply));
    if (bounded)
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(limits.total));
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Worker::openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Worker::closeSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
  }

  // Runs the prepared transfer until it ends or the connection is being closed.
  int perform() {
    if (aborting)
      return CURLE_ABORTED_BY_CALLBACK;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
      return CURLE_FAILED_INIT;
    int result = CURLE_OK;
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
        break;
      }
      bool ended = false;
      int queued = 0;
      while (CURLMsg *message = curl_multi_info_read(multi, &queued))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
          result = message->data.result;
          ended = true;
        }
      if (ended || running == 0)
        break;
      if (aborting || curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK || aborting) {
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
    }
    curl_multi_remove_handle(multi, easy);
    return result;
  }

  std::thread thread;
  CURLM *multi = nullptr;
  CURL *easy = nullptr;
  QByteArray folderUrl;
  std::atomic<bool> aborting = false;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;

  std::mutex socketMutex;
  std::set<int> sockets;

  // Owner side: the channel that carries reports back, and its context object.
  std::unique_ptr<QObject> context;
  std::shared_ptr<TaskChannel> channel;
  bool busy = false;
};

void CurlFtpConnection::SetTimeouts(const Timeouts &timeouts) {
  std::lock_guard lock(theSettingsMutex);
  theTimeouts = timeouts;
}

void CurlFtpConnection::SetCertificateAuthorities(const QString &pemFile) {
  std::lock_guard lock(theSettingsMutex);
  theCertificateAuthorities = pemFile.toLocal8Bit();
}

CurlFtpConnection::CurlFtpConnection() : myWorker(std::make_shared<Worker>()) {
  myWorker->context = std::make_unique<QObject>();
  myWorker->channel = TaskChannel::Create(myWorker->context.get());
}

CurlFtpConnection::~CurlFtpConnection() {
  myWorker->channel->close();
  myWorker->channel->detach();
  myWorker->stop();
}

bool CurlFtpConnection::IsBusy() const {
  return myWorker->busy;
}

void CurlFtpConnection::Open(const QByteArray &folderUrl, Done done) {
  Worker *w = myWorker.get();
  w->start([w, folderUrl, done = std::move(done)]() -> std::function<void()> {
    w->folderUrl = folderUrl;
    w->prepare(folderUrl, /*bounded=*/true);
    // Log in and change into the folder, transferring nothing.
    curl_easy_setopt(w->easy, CURLOPT_NOBODY, 1L);
    const int code = w->perform();
    return [done, code] { done(code); };
  });
}

void CurlFtpConnection::ListNames(Listed done) {
  Worker *w = myWorker.get();
  w->start([w, done = std::move(done)]() -> std::function<void()> {
    Listing listing;
    w->prepare(w->folderUrl, /*bounded=*/true);
    curl_easy_setopt(w->easy, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(w->easy, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(w->easy, CURLOPT_WRITEDATA, &listing);
    int code = w->perform();
    if (listing.tooLong)
      code = CURLE_FILESIZE_EXCEEDED;
    const QList<QByteArray> names = code == CURLE_OK ? splitLines(listing.bytes) : QList<QByteArray>();
    return [done, code, names] { done(code, names); };
  });
}

void CurlFtpConnection::Fetch(const QByteArray &name, const QString &localPath, Done done) {
  Worker *w = myWorker.get();
  w->start(
      [w, name, localPath, done = std::move(done)]() -> std::function<void()> {
        const QByteArray path = localPath.toLocal8Bit();
        int code = CURLE_WRITE_ERROR;
        int fd = ::open(path.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
          char *escaped = curl_easy_escape(w->easy, name.constData(), int(name.size()));
          // A log takes as long as its size needs; the stall limit ends a copy that stopped.
          w->prepare(w->folderUrl + QByteArray(escaped), /*bounded=*/false);
          curl_free(escaped);
          curl_easy_setopt(w->easy, CURLOPT_WRITEFUNCTION, &writeToFile);
          curl_easy_setopt(w->easy, CURLOPT_WRITEDATA, &fd);
          code = w->perform();
          if (::close(fd) != 0 && code == CURLE_OK)
            code = CURLE_WRITE_ERROR;
        }
        if (code != CURLE_OK)
          ::unlink(path.constData());
        return [done, code] { done(code); };
      },
      localPath);
}
