#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

// The owner-drawn command button of every form: a caption, a hidden Tag
// text, colours that read back exactly, a picture beside the caption and,
// as a split button, a drop-down part at its right end. Split buttons tell
// the drop-down part from the body by the x of mouseDown.
class CommandButton : public QAbstractButton {
    Q_OBJECT
public:
    // The arrow of the drop-down part.
    enum DropDownSymbol { SymbolNone = 0, SymbolArrowRight = 4, SymbolArrowUp = 5, SymbolArrowDown = 6 };
    // The drop-down part is this many pixels at the right end.
    static constexpr int DropDownWidth = 20;

    explicit CommandButton(QWidget *parent = nullptr);
    CommandButton(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QColor foreColour() const { return m_foreColour; }
    void setForeColour(const QColor &colour);
    QColor backColour() const { return m_backColour; }
    void setBackColour(const QColor &colour);
    // Style 3 and colour scheme 2 are the raised face the forms use; the
    // other values draw a flat face.
    int buttonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int style);
    int colourScheme() const { return m_colourScheme; }
    void setColourScheme(int scheme);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    bool dropDownSeparator() const { return m_dropDownSeparator; }
    void setDropDownSeparator(bool on);
    int dropDownSymbol() const { return m_dropDownSymbol; }
    void setDropDownSymbol(int symbol);
    // Whether a point of the button lies on its drop-down part.
    bool onDropDownPart(int x) const;

    QSize sizeHint() const override;

signals:
    // A mouse button pressed on the button, x and y in pixels.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_tag;
    QColor m_foreColour{0, 0, 0};
    QColor m_backColour{227, 227, 227};
    int m_buttonStyle = 3;
    int m_colourScheme = 2;
    QPixmap m_picture;
    bool m_dropDownSeparator = false;
    int m_dropDownSymbol = SymbolNone;
    bool m_hover = false;
};
