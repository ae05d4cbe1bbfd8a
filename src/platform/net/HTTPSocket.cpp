/*
 * Public face of the camera client; each call forwards to the Private object d. Every request is a
 * shared Request that d->start makes current after abandoning the previous one and clearing the
 * error code. openConnection then connects, and synchronous calls block in waitSurviving, under a
 * UserInterfaceHold unless Yield is set. Status queries read d->current, so they still describe
 * the last request after it ends.
 */
#include "platform/net/HTTPSocket.h"

#include "platform/core/FolderItem.h"
#include "platform/net/HTTPSocketPrivate.h"

#include "platform/core/Quitting.h"
#include "platform/core/UserInterfaceHold.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HTTPSocket::HTTPSocket()
    : d(std::make_unique<Private>(*this)) {}

// Ends the running request first, so nothing more is delivered. While d->depth is above zero, d is
// marked orphaned and released instead of deleted, so the Private object outlives the socket.
HTTPSocket::~HTTPSocket() {
    d->abandonCurrent();
    if (d->depth > 0) {
        d->orphaned = true;
        (void)d.release();
    }
}

// Names are compared exactly; an unknown name, or a value of another type, is ignored. Ports are
// narrowed from Int64 with a plain cast.
void HTTPSocket::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "Address" && std::holds_alternative<std::string>(value)) {
        d->address = std::get<std::string>(value);
    } else if (name == "HTTPProxyAddress" && std::holds_alternative<std::string>(value)) {
        d->proxyAddress = std::get<std::string>(value);
    } else if (name == "HTTPProxyPort" && std::holds_alternative<std::int64_t>(value)) {
        d->proxyPort = static_cast<int>(std::get<std::int64_t>(value));
    } else if (name == "Port" && std::holds_alternative<std::int64_t>(value)) {
        d->port = static_cast<int>(std::get<std::int64_t>(value));
    } else if (name == "Yield" && std::holds_alternative<bool>(value)) {
        d->yield = std::get<bool>(value);
    }
}

void HTTPSocket::Get(const std::string& url) {
    auto request = std::make_shared<Request>(HttpMethod::Get);
    // start returns false once the application quits, after dropping the request with
    // kLostConnection.
    if (d->start(request, url)) {
        d->openConnection(request, d->address, d->port);
    }
}

void HTTPSocket::Get(const std::string& url, const std::string& file) {
    if (file.empty()) {
        Get(url);
        return;
    }
    auto request = std::make_shared<Request>(HttpMethod::Get);
    if (!d->start(request, url)) {
        return;
    }
    request->bodyInto = BodyInto::File;
    request->filePath = file;
    struct stat info {};
    // A folder fails the request with kFileError; fail raises Error at once, inside this call.
    if (::stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        d->fail(request, kFileError);
        return;
    }
    request->fileFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (request->fileFd < 0) {
        d->fail(request, kFileError);
        return;
    }
    fileOpenedForWriting(request->fileFd);
    d->openConnection(request, d->address, d->port);
}

std::string HTTPSocket::Get(const std::string& url, int timeout) {
    // The hold is active only without Yield and ends when this call returns.
    const UserInterfaceHold hold(!d->yield);
    auto request = std::make_shared<Request>(HttpMethod::Get);
    request->sync = true;
    if (!d->start(request, url)) {
        return {};
    }
    d->openConnection(request, d->address, d->port);
    if (!d->waitSurviving(request, timeout)) {
        return {}; // the socket itself is gone
    }
    // The request stays current, so HTTPStatusCode and LastErrorCode still describe it after the
    // body is moved out.
    return std::move(request->body);
}

std::optional<InternetHeaders>
HTTPSocket::Private::awaitHeaders(HttpMethod method, const std::string& url, int timeout) {
    const UserInterfaceHold hold(!yield);
    auto request = std::make_shared<Request>(method);
    request->sync = true;
    if (method == HttpMethod::Get) {
        // Unread makes onReadable complete the request as soon as the header block is parsed; HEAD
        // keeps the default, because its answer has no body.
        request->bodyInto = BodyInto::Unread;
    }
    if (!start(request, url)) {
        return std::nullopt;
    }
    openConnection(request, address, port);
    // No header block also covers a time-out or a lost connection before the headers arrived.
    if (!waitSurviving(request, timeout) || !request->reader.hasHeaders()) {
        return std::nullopt;
    }
    return request->reader.headers();
}

std::optional<InternetHeaders> HTTPSocket::GetUntilHeaders(const std::string& url, int timeout) {
    return d->awaitHeaders(HttpMethod::Get, url, timeout);
}

std::optional<InternetHeaders> HTTPSocket::GetHeaders(const std::string& url, int timeout) {
    return d->awaitHeaders(HttpMethod::Head, url, timeout);
}

int HTTPSocket::HTTPStatusCode() const {
    return d->current ? d->current->reader.status() : 0;
}

std::int64_t HTTPSocket::expectedLength() const {
    return d->current ? d->current->reader.expectedLength() : 0;
}

int HTTPSocket::LastErrorCode() const {
    return d->error;
}

bool HTTPSocket::IsConnected() const {
    return d->current && !d->current->finished && d->current->connected;
}

bool HTTPSocket::IsBusy() const {
    // A Connect request has method None, so it never counts as busy.
    return d->current && !d->current->finished && d->current->method != HttpMethod::None;
}

bool HTTPSocket::Yield() const {
    return d->yield;
}

void HTTPSocket::setYield(bool yield) {
    d->yield = yield;
}

std::chrono::milliseconds HTTPSocket::inactivityLimit() const {
    return d->inactivityLimit;
}

void HTTPSocket::setInactivityLimit(std::chrono::milliseconds limit) {
    // A negative limit is clamped to zero, which means no limit.
    d->inactivityLimit = std::max(limit, std::chrono::milliseconds(0));
}

void HTTPSocket::Connect() {
    if (d->current && !d->current->finished) {
        return; // the request's own connection is already being opened
    }
    if (isQuitting()) {
        return;
    }
    // A Request with method None carries no URL and sends nothing; it only opens the connection to
    // the address and port already set.
    auto request = std::make_shared<Request>(HttpMethod::None);
    d->abandonCurrent();
    d->error = 0;
    d->current = request;
    d->openConnection(request, d->address, d->port);
}

void HTTPSocket::Disconnect() {
    // The request ends without raising any event, and a synchronous wait for it is woken.
    d->abandonCurrent();
}

const std::string& HTTPSocket::Address() const {
    return d->address;
}

void HTTPSocket::setAddress(std::string address) {
    d->address = std::move(address);
}

int HTTPSocket::Port() const {
    return d->port;
}

void HTTPSocket::setPort(int port) {
    d->port = port;
}

const std::string& HTTPSocket::HTTPProxyAddress() const {
    return d->proxyAddress;
}

int HTTPSocket::HTTPProxyPort() const {
    return d->proxyPort;
}

std::int64_t HTTPSocket::pageLimit() const {
    return d->pageLimit;
}

void HTTPSocket::setPageLimit(std::int64_t bytes) {
    // start copies this limit (or memoryLimit) into each request's bodyLimit, so a change applies
    // only to requests started afterwards.
    d->pageLimit = bytes;
}

std::int64_t HTTPSocket::memoryBodyLimit() const {
    return d->memoryLimit;
}

void HTTPSocket::setMemoryBodyLimit(std::int64_t bytes) {
    d->memoryLimit = bytes;
}
