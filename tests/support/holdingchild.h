#pragma once
// A child process that holds something (a folder, a lock) while the test looks at
// what another program sees of it, and that can be killed as a crash would end it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace zant::test {

class HoldingChild {
public:
    // Runs `hold` in a child process; what it returns (a path) is read back into
    // path(). The child keeps what it made until it is killed or the object goes,
    // and then ends without any clean-up of its own.
    explicit HoldingChild(const std::function<QString()> &hold)
    {
        int said[2], wait[2];
        if (::pipe(said) != 0)
            return;
        if (::pipe(wait) != 0) {
            ::close(said[0]);
            ::close(said[1]);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(said[0]);
            ::close(wait[1]);
            const QByteArray p = QFile::encodeName(hold());
            if (::write(said[1], p.constData(), size_t(p.size())) != p.size())
                ::_exit(1);
            ::close(said[1]);
            char c;
            (void)::read(wait[0], &c, 1);
            ::_exit(0);
        }
        ::close(said[1]);
        ::close(wait[0]);
        m_wait = wait[1];
        QByteArray p(4096, '\0');
        const ssize_t n = m_pid > 0 ? ::read(said[0], p.data(), size_t(p.size())) : -1;
        ::close(said[0]);
        m_path = n > 0 ? QFile::decodeName(p.left(n)) : QString();
    }
    ~HoldingChild()
    {
        if (m_wait >= 0)
            ::close(m_wait);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    HoldingChild(const HoldingChild &) = delete;
    HoldingChild &operator=(const HoldingChild &) = delete;

    const QString &path() const { return m_path; }
    // Ends the child as a crash would.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_wait = -1;
    QString m_path;
};

} // namespace zant::test
