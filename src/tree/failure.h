// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quendle {

// A failure that ends an operation, carrying a description a person can read.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : m_description(std::move(description)), m_what(m_description.toUtf8())
    {
    }

    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

// A file that could not be opened at all: it is missing, refused, not a regular file or
// not readable, and nothing of it was read.
class CannotOpen final : public Failure {
public:
    using Failure::Failure;
};

// Thrown when a reading or writing was asked to stop before it was done; it leaves
// everything as it was before the operation began.
class Cancelled final : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace quendle
