#pragma once
// The coordinate pad window: a white picture and a "Clear" button; the caption
// shows the mouse position over the picture.

#include <QImage>
#include <QPointer>
#include <QWidget>

class QPushButton;

// The picture control: shows its bitmap at its own size and reports mouse moves.
class TPadImage : public QWidget {
    Q_OBJECT
public:
    explicit TPadImage(QWidget *parent = nullptr);
    QImage bitmap;

Q_SIGNALS:
    void mouseMoved(QPointF pos);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    TPadImage *Image1 = nullptr;
    QPushButton *Button1 = nullptr;

    void FormCreate();
    void Image1MouseMove(QPointF pos);
    void Button1Click();
};

// The screen scale, device pixels per logical unit; 0 until the window is created.
extern double ssc;
extern QPointer<TForm1> Form1;
