#include "platform/httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

HttpReply HttpGet(const QUrl &url, int timeoutMilliseconds) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // The transfer timeout restarts with every byte; the whole call ends
    // by the same time all the same (a name lookup, a trickling answer).
    QTimer::singleShot(timeoutMilliseconds, reply.get(), &QNetworkReply::abort);
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    HttpReply answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.answered = status.isValid();
    answer.status = status.toInt();
    if (answer.answered)
        answer.body = reply->readAll();
    return answer;
}
