#pragma once

#include "core/messagebox.h"

#include <QDialog>
#include <QPixmap>

class QLabel;

// The message box: a small shaped borderless window whose background
// colour tells the kind of message. Shown only through ShowMessage.
class ZMSG : public QDialog {
    Q_OBJECT
public:
    ZMSG(const QString &text, const QString &type, QWidget *parent = nullptr);

    const MessageLayout &layout() const { return m_layout; }
    QLabel *titleLabel() const { return m_title; }
    QList<QLabel *> lineLabels() const { return m_lines; }
    QWidget *confirmButton() const { return m_confirm; }
    QWidget *noButton() const { return m_no; }

    // The box that is open now, if any (tests answer it).
    static ZMSG *current();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBox();
    void closeWith(int result);

    MessageLayout m_layout;
    QPixmap m_background;
    QLabel *m_title = nullptr;
    QList<QLabel *> m_lines;
    QWidget *m_confirm = nullptr;
    QWidget *m_no = nullptr;
    QPoint m_dragOffset;
};

// Makes the message box the default presenter of ShowMessage, and a system
// box the default of the rights check's plain "error" box.
void InstallMessageBox();
