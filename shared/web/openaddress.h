#pragma once
// The question asked before an address leaves a web view for the default browser.
// Whatever a page does to hide or disguise the link the user met, the address
// itself is what the user agrees to: the box shows it whole and opens nothing
// unless the answer is "Open".

#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace zant::web {

// A window-modal box named "OpenAddressQuestion", in the program's language:
// "Deschide" (the Open button) and "Anulează" (Cancel); Cancel is the default and
// the escape button, so Return and Escape answer Cancel. Its title is that of
// the window the page shows in, and it is wide enough for it. The main text
// names the host apart (an international host also in its ASCII form, so
// letters that look alike differ), the informative text holds the whole
// address in its encoded ASCII form (scheme, host, path, query, fragment), cut
// once into lines of at most kLineLength characters, after a character that
// closes a part of the address where there is one; it shows as it is cut, in a
// part of the box that scrolls ("OpenAddressArea"), so the box fits the screen
// for any address. Both are plain text. "Open" can be pressed only once the box
// has been the active window for kOpenDelayMs, with no other window of the
// program shown since: the count starts again whenever it comes back on top
// (it loses the activation, or another window shows), so the second click of a
// double click that raised it, a click already on its way, or one aimed at a
// window that covered it, does not answer it.
class OpenAddressQuestion : public QMessageBox {
public:
    static constexpr int kOpenDelayMs = 1000;
    // The longest line of the box's texts, in characters.
    static constexpr int kLineLength = 64;

    OpenAddressQuestion(const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return m_url; }
    // True when the user answered "Open".
    bool agreed() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // "Open" disabled, and its delay started again when the box is the active
    // window.
    void restartDelay();

    QUrl m_url;
    QTimer m_delay;
};

} // namespace zant::web
