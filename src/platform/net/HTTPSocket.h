#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Control.h"
#include "platform/core/Event.h"
#include "platform/net/InternetHeaders.h"

// The camera client: HTTP/1.0, one request at a time, one new TCP connection per request.
// Asynchronous requests report through the events below, delivered by the event loop;
// synchronous ones wait inside the call and raise no event. A synchronous wait without Yield
// holds the user interface (platform/core/UserInterfaceHold.h): the windows go on painting and
// the quit's key quits, but no other event of the application runs until it ends.
//
// Once the application quits (isQuitting), a socket sends nothing more: a new request or
// Connect does nothing (a synchronous call returns at once with nothing, kLostConnection), a
// running synchronous wait ends at once the same way, and no event comes any more.
class HTTPSocket : public Control {
public:
    // A page (Get(url), delivered with PageReceived) is held in memory up to this size: the
    // listing page of a camera folder of 999 files is about 150 KB. A larger answer is no page.
    static constexpr std::int64_t kMaxPageInMemory = std::int64_t{16} * 1024 * 1024;
    // A synchronous body (Get(url, timeout)) is a whole file read into memory, such as a photo;
    // a 12-megapixel JPEG is a few MiB. Downloads into a file are streamed and have no cap.
    static constexpr std::int64_t kMaxBodyInMemory = std::int64_t{256} * 1024 * 1024;

    // Error codes as LastErrorCode() and the Error event give them.
    static constexpr int kTimedOut = -1; // synchronous wait without progress, or held too long
    static constexpr int kFileError = 1; // download file is a folder or cannot be written
    // Refused, reset, closed before the answer's end, or silent past inactivityLimit().
    static constexpr int kLostConnection = 102;
    static constexpr int kNameResolution = 103; // the URL's host does not resolve
    static constexpr int kInvalidPort = 107;    // the URL's port is out of range
    static constexpr int kBodyTooLarge = 108;   // an in-memory body passed its limit

    HTTPSocket();
    ~HTTPSocket() override;

    // Address, HTTPProxyAddress, HTTPProxyPort, Port, Yield.
    void setProperty(std::string_view name, const PropertyValue& value) override;

    // Starts a GET; the page comes with PageReceived, only when it arrived whole: an answer cut
    // off before its Content-Length, or larger than pageLimit(), raises Error instead.
    void Get(const std::string& url);
    // Starts a GET into file (a native path), which exists and is empty when this returns; the
    // end comes with DownloadComplete, also when the camera closed before the whole length (the
    // file's size then tells). An empty path means no file: as Get(url).
    void Get(const std::string& url, const std::string& file);
    // GET and wait; timeout in seconds without progress (0 or less: no limit). Without Yield the
    // wait also ends, as a time-out, when the answer has not completed within four times the
    // time-out in all. Returns the body bytes that arrived, "" when none. The body is whole
    // exactly when LastErrorCode() is 0 afterwards: a time-out, a close before the
    // Content-Length was reached or a body over memoryBodyLimit() leaves the part that came and
    // sets the code.
    std::string Get(const std::string& url, int timeout);
    // The same GET on the wire, but the wait ends once the answer's header block has arrived:
    // the connection is closed then and no byte of the body is read, however long it would
    // be. For a caller that needs an answer's status, not its body. Returns the header block
    // when one arrived (LastErrorCode() 0); HTTPStatusCode() tells its status.
    std::optional<InternetHeaders> GetUntilHeaders(const std::string& url, int timeout);
    // HEAD and wait; the header block when one arrived. Both header waits end like Get(url,
    // timeout).
    std::optional<InternetHeaders> GetHeaders(const std::string& url, int timeout);

    // Status of the current or last response; 0 until its status line arrived.
    int HTTPStatusCode() const;
    // The Content-Length of the current or last response as the answer was read: 0 while no
    // header block arrived, when it has none, or when its value promises nothing.
    std::int64_t expectedLength() const;
    int LastErrorCode() const;
    bool IsConnected() const;
    // Whether a request runs: started, and neither ended nor failed nor stopped.
    bool IsBusy() const;

    bool Yield() const;
    void setYield(bool yield);

    // kMaxPageInMemory and kMaxBodyInMemory unless lowered (for pages known to be small, in
    // tests and tools).
    std::int64_t pageLimit() const;
    void setPageLimit(std::int64_t bytes);
    std::int64_t memoryBodyLimit() const;
    void setMemoryBodyLimit(std::int64_t bytes);

    // How long an asynchronous request may receive nothing before it ends as a lost connection
    // (Error, kLostConnection), counted from its start, its connection coming up and each piece
    // that arrives. Zero, the default, sets no limit. Synchronous calls have their own time-out.
    std::chrono::milliseconds inactivityLimit() const;
    void setInactivityLimit(std::chrono::milliseconds limit);

    // Opens a connection to Address() and Port() when no request is running; while one is,
    // its own connection stands and nothing more happens.
    void Connect();
    // Ends the running request; nothing more of it is delivered.
    void Disconnect();

    const std::string& Address() const;
    void setAddress(std::string address);
    int Port() const;
    void setPort(int port);
    const std::string& HTTPProxyAddress() const;
    int HTTPProxyPort() const;

    Event<void(HTTPSocket&)> Connected;
    Event<void(HTTPSocket&, std::int64_t bytesReceived, std::int64_t total,
               const std::string& newData)>
        ReceiveProgress;
    Event<void(HTTPSocket&, const std::string& url, int status, const InternetHeaders& headers,
               const std::string& content)>
        PageReceived;
    Event<void(HTTPSocket&, const std::string& url, int status, const InternetHeaders& headers,
               const std::string& file)>
        DownloadComplete;
    Event<void(HTTPSocket&, int code)> Error;

private:
    struct Request;
    class Private;
    friend class Private;
    std::unique_ptr<Private> d;
};
