#pragma once
// The About window: the program's name and edition; a new one for each request.

#include <QWidget>

class QLabel;

class TFDespre : public QWidget {
    Q_OBJECT
public:
    explicit TFDespre(QWidget *owner = nullptr);
    QLabel *Label1 = nullptr;
};
