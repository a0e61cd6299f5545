/*
 * Opens the system's default camera and hands each usable video frame on as a picture: start()
 * ties camera and sink together in a capture session, frames leave through frame() and camera
 * errors through failed().
 */
#include "classroom/camera_feed.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace classroom {

CameraFeed::CameraFeed(QObject* parent) : QObject(parent) {}

CameraFeed::~CameraFeed() {
    stop();
}

bool CameraFeed::available() {
    return !QMediaDevices::videoInputs().isEmpty();
}

bool CameraFeed::start(QString* error) {
    // A second start() first drops the running camera, so there is one at a time.
    stop();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        if (error) *error = QStringLiteral("aucune caméra");
        return false;
    }
    session_ = std::make_unique<QMediaCaptureSession>();
    camera_ = std::make_unique<QCamera>(device);
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
        // A frame that cannot be converted gives a null image and is skipped.
        const QImage image = f.toImage();
        if (!image.isNull()) emit frame(image);
    });
    connect(camera_.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& s) {
        emit failed(s.isEmpty() ? QStringLiteral("la caméra est refusée") : s);
    });
    camera_->start();
    if (camera_->error() != QCamera::NoError) {
        if (error) *error = camera_->errorString();
        stop();
        return false;
    }
    return true;
}

void CameraFeed::stop() {
    if (camera_) camera_->stop();
    // The session goes first because it points to the other two.
    session_.reset();
    camera_.reset();
    sink_.reset();
}

} // namespace classroom
