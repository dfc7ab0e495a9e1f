/*
 * Serves one window class over a local socket and holds a byte space of kSpaceSize that callers
 * and clients share under mutex_. start opens the listener and an eventfd and runs serve on its
 * own thread; only that thread works on clients_ and pending_ until stop has joined it. Each
 * request names a block of records that walkLocked copies between the block and the space. Its
 * answer is queued in pending_ and sent once its delay has passed. Test switches set the delay, a
 * result override, a corrupted record and silence, and dropConnections and stop reach the thread
 * through the eventfd.
 */
#include "simhost/sim_host.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/ipc_transport.h"

namespace {

using Clock = std::chrono::steady_clock;

// The value is little-endian, so the bytes 01 02 00 00 read as 0x201.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The sum is taken in 64 bits, so a 32-bit offset near the top of its range plus a size cannot
// wrap round to a small value.
bool FitsSpace(uint64_t offset, uint64_t size) {
    return offset + size <= SimHost::kSpaceSize;
}

}  // namespace

SimHost::SimHost(SimHostOptions options) : options_(std::move(options)), space_(kSpaceSize, 0) {}

SimHost::~SimHost() {
    stop();
}

bool SimHost::start(std::string* error) {
    if (running()) {
        if (error) *error = "already running";
        return false;
    }
    if (!listener_.listen(options_.windowClass, error)) return false;
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        if (error) *error = "eventfd failed";
        listener_.close();
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // A previous stop left stopping_ true, and it is cleared before the thread starts so that
        // serve does not end on its first wake.
        stopping_ = false;
    }
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SimHost::stop() {
    if (!running()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set before the wake so that serve finds it when it reads the eventfd. Clients
    // and answers are cleared only after the join, because until then only the serving thread
    // works on them.
    wake();
    thread_.join();
    closeClients();
    pending_.clear();
    listener_.close();
    ::close(wakeFd_);
    wakeFd_ = -1;
    // Nobody is left to serve a drop that was asked for meanwhile.
    std::lock_guard lock(mutex_);
    dropsDone_ = dropsAsked_;
    dropCv_.notify_all();
}

std::string SimHost::socketPath() const {
    return running() ? listener_.path() : IpcSocketPath(options_.windowClass);
}

bool SimHost::setBytes(uint32_t offset, const void* data, size_t size) {
    if (!FitsSpace(offset, size)) return false;
    std::lock_guard lock(mutex_);
    if (size) std::memcpy(space_.data() + offset, data, size);
    return true;
}

bool SimHost::readBytes(uint32_t offset, void* out, size_t size) const {
    if (!FitsSpace(offset, size)) return false;
    std::lock_guard lock(mutex_);
    if (size) std::memcpy(out, space_.data() + offset, size);
    return true;
}

std::vector<uint8_t> SimHost::bytes(uint32_t offset, size_t size) const {
    std::vector<uint8_t> out(FitsSpace(offset, size) ? size : 0);
    if (!out.empty()) readBytes(offset, out.data(), size);
    return out;
}

void SimHost::clearSpace() {
    std::lock_guard lock(mutex_);
    std::fill(space_.begin(), space_.end(), 0);
}

// Every field is read once into a local and checked there, so a client changing the block
// meanwhile cannot push a copy out of bounds.
uint32_t SimHost::walkLocked(uint8_t* block, size_t size, std::vector<size_t>* starts) {
    // Walks records from the start of the block; each has a 12-byte write head or a 16-byte read
    // head holding id, offset and length, followed by length data bytes. The walk returns 1 at the
    // end mark and 0 at the first bad record, with earlier records already applied. starts gets
    // the position of each record looked at. Example: a read of 8 bytes at position 0 fills bytes
    // 16 to 23, and the next record starts at 24.
    size_t pos = 0;
    for (;;) {
        if (starts) starts->push_back(pos);
        // size < 4 is tested first so that size - 4 cannot wrap round.
        if (size < 4 || pos > size - 4) return 0;
        uint32_t id = Le32(block + pos);
        if (id == kEndId) return 1;
        if (id != kReadId && id != kWriteId) return 0;
        size_t head = id == kReadId ? 16 : 12;
        if (size - pos < head) return 0;
        uint32_t offset = Le32(block + pos + 4);
        uint32_t length = Le32(block + pos + 8);
        uint64_t end = static_cast<uint64_t>(pos) + head + length;
        if (end > size || !FitsSpace(offset, length)) return 0;
        uint8_t* data = block + pos + head;
        if (id == kReadId) {
            // A read answers in place: the block's data bytes take the space's contents.
            std::memcpy(data, space_.data() + offset, length);
        } else {
            std::memcpy(space_.data() + offset, data, length);
        }
        if (options_.logRecords) {
            LoggedRecord r{id, offset, length, {}};
            if (id == kWriteId)
                r.data.assign(space_.begin() + offset, space_.begin() + offset + length);
            log_.push_back(std::move(r));
        }
        pos = static_cast<size_t>(end);
    }
}

void SimHost::setAnswerDelay(uint32_t ms) {
    std::lock_guard lock(mutex_);
    delayMs_ = ms;
}

void SimHost::setAnswerOverride(std::optional<uint32_t> v) {
    std::lock_guard lock(mutex_);
    override_ = v;
}

void SimHost::setCorruptRecord(std::optional<size_t> index) {
    std::lock_guard lock(mutex_);
    corrupt_ = index;
}

void SimHost::setAnswering(bool answering) {
    std::lock_guard lock(mutex_);
    answering_ = answering;
}

void SimHost::dropConnections() {
    std::unique_lock lock(mutex_);
    if (!running()) return;
    // Each caller takes a ticket and waits until a drop round has covered it; one round, by serve
    // or by stop, covers every ticket asked so far. The lock is released around wake so that serve
    // can take it.
    uint64_t ticket = ++dropsAsked_;
    lock.unlock();
    wake();
    lock.lock();
    dropCv_.wait(lock, [&] { return dropsDone_ >= ticket; });
}

std::vector<LoggedRecord> SimHost::records() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void SimHost::clearRecords() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

uint64_t SimHost::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void SimHost::wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void SimHost::closeClients() {
    for (const Client& c : clients_) ::close(c.fd);
    clients_.clear();
}

// A new descriptor replaces the connection's mapped block and a lost one unmaps it; a request with
// neither reuses the block only when its name matches. The request is counted even while answering
// is off, but then no answer is queued. A block that is not held gets result 0.
void SimHost::handleRequest(const Client& client, uint32_t sequence, const std::string& blockName,
                            int blockFd) {
    // Mapping the block happens outside the lock; walking it inside. A request without a
    // descriptor names the block its connection passed before.
    IpcBlockView& view = *client.view;
    bool opened = false;
    if (blockFd >= 0) {
        opened = view.adopt(blockName, blockFd);
    } else if (blockFd == kIpcLostDescriptor) {
        view.close();
    } else {
        opened = view.holds(blockName);
    }
    std::lock_guard lock(mutex_);
    ++requests_;
    if (!answering_) return;
    std::vector<size_t> starts;
    uint32_t result = opened ? walkLocked(view.data(), view.size(), &starts) : 0;
    if (result == 1) {
        // The end mark counts as the last record; an index past it corrupts nothing.
        if (corrupt_ && *corrupt_ < starts.size()) {
            // The corrupt id is written after the walk, so the space already holds the effect of
            // every record and only the client sees the changed id.
            PutLe32(view.data() + starts[*corrupt_], kCorruptId);
        }
        // The override replaces successful results only; a failed walk still answers 0.
        if (override_) result = *override_;
    }
    // The due time is fixed now, so a later setAnswerDelay does not move answers already queued.
    pending_.push_back(
        {client.id, sequence, result, Clock::now() + std::chrono::milliseconds(delayMs_)});
}

// Answers for clients that have gone are dropped; every due answer leaves pending_, whether it was
// sent or not.
void SimHost::sendDueAnswers() {
    auto now = Clock::now();
    auto due = [&](const PendingAnswer& a) { return a.due <= now; };
    for (const PendingAnswer& a : pending_) {
        if (!due(a)) continue;
        auto c = std::find_if(clients_.begin(), clients_.end(),
                              [&](const Client& x) { return x.id == a.client; });
        if (c != clients_.end()) IpcSendAnswer(c->fd, a.sequence, a.result);
    }
    std::erase_if(pending_, due);
}

// While the listener reports overload, each call rests accepting for 100 ms. The log line comes
// once per spell, and the first call without overload ends the spell.
void SimHost::noteOverload() {
    if (!listener_.overloaded()) {
        overloadNoticed_ = false;
        return;
    }
    acceptRestUntil_ = Clock::now() + std::chrono::milliseconds(100);
    if (overloadNoticed_) return;
    overloadNoticed_ = true;
    if (options_.log) {
        options_.log("out of file descriptors: new clients are refused for now, " +
                     std::to_string(clients_.size()) + " connected clients are served on");
    }
}

void SimHost::serve() {
    for (;;) {
        int timeoutMs = -1;
        if (!pending_.empty()) {
            auto first = std::min_element(
                pending_.begin(), pending_.end(),
                [](const PendingAnswer& a, const PendingAnswer& b) { return a.due < b.due; });
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(first->due - Clock::now());
            // One millisecond is added because the cast truncates: 3.4 ms left gives 3 + 1 = 4, so
            // poll does not wake before the answer is due.
            timeoutMs = std::max<int>(0, static_cast<int>(left.count()) + 1);
        }
        // While descriptors are short the listener rests, so the loop does not spin on it.
        bool resting = Clock::now() < acceptRestUntil_;
        if (resting) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(acceptRestUntil_ -
                                                                              Clock::now());
            int restMs = static_cast<int>(left.count()) + 1;
            timeoutMs = timeoutMs < 0 ? restMs : std::min(timeoutMs, restMs);
        }
        // poll ignores a descriptor of -1, so a resting listener keeps index 1 without being
        // watched.
        std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}, {resting ? -1 : listener_.fd(), POLLIN, 0}};
        for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
        // An interrupted poll leaves every revents at 0 and the loop goes round; any other poll
        // failure ends the serving thread.
        if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) return;

        if (fds[0].revents) {
            uint64_t count;
            [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // stop is checked before a drop, so a drop asked for during stopping is settled by
            // stop itself.
            if (dropsDone_ < dropsAsked_) {
                closeClients();
                pending_.clear();
                dropsDone_ = dropsAsked_;
                dropCv_.notify_all();
            }
        }
        if (fds[1].revents) {
            for (int fd; (fd = listener_.accept(options_.title)) >= 0;) {
                clients_.push_back({fd, nextClientId_++, std::make_shared<IpcBlockView>()});
            }
            noteOverload();
        }
        // Clients accepted above have no entry in fds yet and are served next time round.
        for (size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto c = std::find_if(clients_.begin(), clients_.end(),
                                  [&](const Client& x) { return x.fd == fds[i].fd; });
            if (c == clients_.end()) continue;
            // The copy shares the view through its shared_ptr and stays valid when the entry is
            // erased below.
            Client client = *c;
            uint32_t sequence = 0;
            std::string blockName;
            int blockFd = -1;
            IpcReceive got;
            while ((got = IpcReceiveRequest(client.fd, &sequence, &blockName, &blockFd)) ==
                   IpcReceive::Request) {
                handleRequest(client, sequence, blockName, blockFd);
            }
            if (got == IpcReceive::Closed) {
                ::close(client.fd);
                // Answers queued for this client stay in pending_ until they are due and are then
                // dropped.
                std::erase_if(clients_, [&](const Client& x) { return x.id == client.id; });
            }
        }
        sendDueAnswers();
    }
}
