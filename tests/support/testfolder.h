#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A fresh program folder in a temporary directory, with the databases of
// a new installation, a fixed clock and messages recorded instead of shown.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();

    QString path() const { return m_dir.path() + QStringLiteral("/"); }
    QString dataFile(const QString &name) const { return path() + QStringLiteral("Data/") + name; }

    // Every ShowMessage since the folder was made, as (text, type).
    const std::vector<std::pair<QString, QString>> &messages() const { return m_messages; }
    // Their texts alone.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto &m : m_messages)
            texts << m.first;
        return texts;
    }
    void clearMessages() { m_messages.clear(); }
    // The answer the recorded message boxes give (1 confirm, 0 cancel).
    void setAnswer(int answer) { m_answer = answer; }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<QString, QString>> m_messages;
    int m_answer = 1;
};

// A QApplication for tests that need widgets or fonts; created once.
void EnsureApplication();
