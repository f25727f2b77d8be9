#pragma once
// The formula pictures of the algebra generators: a LaTeX text typeset inline
// ("\(" ... "\)") by the program's formula browser, which is made on the first
// picture (a window that is only created never starts a browser).

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace zant::formula {
class FormulaBrowser;
}

namespace zant::algebra {

class LabFormulas {
public:
    explicit LabFormulas(QSize browserSize);
    ~LabFormulas();

    // The cropped picture of `latex` with the size command `sizeIndex` (1..9).
    // Throws IoError when the browser does not typeset it in time.
    QImage picture(const QString &latex, int sizeIndex);
    bool browserStarted() const { return bool(m_browser); }

    // Replaces the browser for every window (tests record the LaTeX texts); an
    // empty hook restores the browser.
    using Hook = std::function<QImage(const QString &latex, int sizeIndex)>;
    static void setHook(Hook hook);

private:
    QSize m_size;
    std::unique_ptr<formula::FormulaBrowser> m_browser;
};

} // namespace zant::algebra
