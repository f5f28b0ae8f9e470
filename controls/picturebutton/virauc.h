#pragma once

#include "controls/common/pointerstate.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "controls/picturebutton/cvpictabexport.h"

class PictureHost;

// The picture button: shows its normal or its highlighted picture, taken
// from picture files or from the host's picture arrays by SetImages, and
// sizes itself to the normal picture. A caption is drawn centred in black
// only while the picture source is above 0.
//
// Hover tracking uses the pointer's enter, move and leave events; the mouse
// is never grabbed.
class CVPICTAB_EXPORT ViraUC : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ViraCaption READ ViraCaption WRITE setViraCaption)
    Q_PROPERTY(int ViraMove READ ViraMove WRITE setViraMove)

public:
    // Shows where no picture covers the surface.
    static inline const QColor BackgroundColour{255, 192, 192};

    explicit ViraUC(QWidget *parent = nullptr);
    ~ViraUC() override;

    // Setting the caption prints it at the top-left corner over the current
    // picture; it neither redraws the picture nor centres the caption again.
    QString ViraCaption() const { return m_caption; }
    void setViraCaption(const QString &caption);

    // Only 1 turns hover tracking on; setting it redraws nothing.
    int ViraMove() const { return m_move; }
    void setViraMove(int move);

    // Fills the normal and the highlighted picture by the source cls:
    //   0  the picture files strImg1 and strImg2 (an empty path: no picture)
    //   1  the host's "Images" 0 and 1;  2  its "Images" 2 and 3
    //   3  the host's "ImageButton" img1 and img2; the caption is cleared
    //   other values keep the pictures.
    // Then shows the normal picture, takes its size, centres the caption
    // and draws it. A picture that cannot be had (missing file or element,
    // no host) leaves its holder empty and the button drawn without it; the
    // result is then false. An empty normal picture keeps the current size.
    Q_INVOKABLE bool SetImages(const QString &strImg1, const QString &strImg2, int cls = 0, int img1 = 0,
                               int img2 = 0);

    // Show the normal (1) or the highlighted (2) picture with the caption.
    Q_INVOKABLE void ImageClick1();
    Q_INVOKABLE void ImageClick2();

    // The cls of the last SetImages, and the caption's top-left corner in
    // twips as SetImages centred it.
    int ImageSource() const { return m_imageSource; }
    int CaptionX() const { return m_captionX; }
    int CaptionY() const { return m_captionY; }

    // The host form's stored data for this instance, by property name.
    // Reading applies "ViraCaption" and then "ViraMove" through their
    // setters, a missing one as empty or 0; a value that cannot be
    // converted is skipped. Returns false when one was skipped.
    bool ReadProperties(const QVariantMap &stored);
    QVariantMap WriteProperties() const;

    QSize sizeHint() const override;

signals:
    void Click();
    // A persisted property was set, so the host's stored data is stale.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    const PictureHost *host() const;
    QPixmap hostPicture(const QString &arrayName, int index, bool *ok) const;
    void showPicture(const QPixmap &picture);
    void printText(int xTwips, int yTwips, const QString &text);
    void DrawCaption();
    void applyFace(PointerState::Face face);

    QString m_caption;
    int m_move = 0;
    int m_imageSource = 0;
    int m_captionX = 0;
    int m_captionY = 0;

    QPixmap m_image1; // normal picture
    QPixmap m_image2; // highlighted picture
    QImage m_surface; // the picture shown and the captions printed on it
    PointerState m_pointer;
};
