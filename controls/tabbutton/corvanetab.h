#pragma once

#include "controls/common/pointerstate.h"

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "controls/tabbutton/cvtabexport.h"

// The image tab button: a tab of fixed size (1200 x 375 twips) showing its
// normal or its selected face with a caption centred in black. It knows
// nothing of other tabs; the host builds a tab bar from several and keeps
// one selected (ViraInitImage 1 with ViraMove 0, the others 0 and 1).
//
// Hover tracking uses the pointer's enter, move and leave events; the mouse
// is never grabbed.
class CVTAB_EXPORT CorvaneTab : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ViraCaption READ ViraCaption WRITE setViraCaption)
    Q_PROPERTY(int ViraMove READ ViraMove WRITE setViraMove)
    Q_PROPERTY(int ViraInitImage READ ViraInitImage WRITE setViraInitImage)

public:
    explicit CorvaneTab(QWidget *parent = nullptr);
    ~CorvaneTab() override;

    // Setting the caption redraws the face ViraInitImage names with it.
    QString ViraCaption() const { return m_caption; }
    void setViraCaption(const QString &caption);

    // Only 1 turns hover tracking on; setting it redraws nothing.
    int ViraMove() const { return m_move; }
    void setViraMove(int move);

    // 0 shows the normal face, any other value the selected face.
    int ViraInitImage() const { return m_initImage; }
    void setViraInitImage(int initImage);

    // Show the normal (1) or the selected (2) face with the caption.
    Q_INVOKABLE void ImageClick1();
    Q_INVOKABLE void ImageClick2();

    // The caption's top-left corner in twips, as last centred.
    int CaptionX() const { return m_captionX; }
    int CaptionY() const { return m_captionY; }

    // The host form's stored data for this instance, by property name.
    // Reading applies "ViraCaption", "ViraMove" and "ViraInitImage" in that
    // order through their setters, a missing one as empty or 0; it stops at
    // the first value that cannot be converted and returns false, naming
    // that property in failedProperty.
    bool ReadProperties(const QVariantMap &stored, QString *failedProperty = nullptr);
    QVariantMap WriteProperties() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    void showFace(const QImage &face);
    void DrawCaption();
    void redrawNamedFace();
    void applyFace(PointerState::Face face);

    QString m_caption;
    int m_move = 0;
    int m_initImage = 0;
    int m_captionX = 0;
    int m_captionY = 0;

    const QImage m_image1; // normal face
    const QImage m_image2; // selected face
    QImage m_surface;      // what is drawn; a face replaces it whole
    PointerState m_pointer;
};
