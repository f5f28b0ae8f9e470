#pragma once

#include <QByteArray>
#include <QUrl>

// One HTTP GET, for a thread that may wait: the calling thread blocks until
// the answer arrives or the timeout has passed. It
// needs no event loop of the caller's own; a worker thread runs it with a
// network manager made for the call. Redirects are not followed, so a query
// that carries secrets goes to the named host only.
struct HttpReply {
    bool answered = false; // an HTTP answer arrived (any status)
    int status = 0;        // its status code
    QByteArray body;
};

HttpReply HttpGet(const QUrl &url, int timeoutMilliseconds);
