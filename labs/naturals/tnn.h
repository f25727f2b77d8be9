#pragma once
// The place-value table: up to twelve digits in boxes under the headings of their
// classes and orders, as the textbook draws it.

#include <QLineEdit>
#include <QWidget>

#include <array>

class TNN : public QWidget {
    Q_OBJECT
public:
    explicit TNN(QWidget *owner);

    QString Ns() const { return Fns; }
    void SetNs(const QString &value);

    static constexpr int ww = 30;
    std::array<QLineEdit *, 4> ord{};
    std::array<QLineEdit *, 12> szu{};
    std::array<QLineEdit *, 12> eds{};

    void EMDown(QLineEdit *box);
    void EKeyUp(QLineEdit *box, const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString Fns;
};
