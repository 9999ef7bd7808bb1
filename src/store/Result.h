// SPDX-License-Identifier: MIT
#pragma once

#include <system_error>
#include <utility>
#include <variant>

namespace brimlet {

// Every SQLite-level failure of the store: a failed open, a statement that does not compile,
// a parameter that cannot be bound, a step that does not complete, an undecodable row, a
// content size out of range.
enum class Failure { unavailable };

// The store's one error form. Either the SQLite-level `Failure::unavailable` or the file
// system's own error from preparing the database folder or the file's permissions (only
// opening produces the latter).
class StoreError final {
public:
    // An SQLite-level failure, with SQLite's extended result code when one is known (0 when
    // not), so logs and the status report can say which failure it was.
    StoreError(Failure failure = Failure::unavailable, int sqliteCode = 0)
        : m_failure(failure)
        , m_sqliteCode(sqliteCode)
    {
    }
    // A file-system failure; a default error_code is treated as `unavailable`.
    explicit StoreError(std::error_code fileSystemError)
        : m_fileSystemError(fileSystemError)
    {
    }

    // True for SQLite-level failures, false for file-system errors.
    bool isUnavailable() const { return !m_fileSystemError; }
    // The file system's error, empty for `unavailable`.
    std::error_code fileSystemError() const { return m_fileSystemError; }
    // SQLite's extended result code of an SQLite-level failure; 0 when unknown.
    int sqliteCode() const { return m_sqliteCode; }

    bool operator==(const StoreError&) const = default;

private:
    Failure m_failure = Failure::unavailable;
    int m_sqliteCode = 0;
    std::error_code m_fileSystemError;
};

// A value or a StoreError; the store throws nothing. Test with `if (result)` or ok(), then
// read value() or error(). Reading the wrong side is a programming error (asserted).
template <typename T> class [[nodiscard]] Result final {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(StoreError error)
        : m_state(std::in_place_index<1>, error)
    {
    }
    Result(Failure failure)
        : m_state(std::in_place_index<1>, StoreError(failure))
    {
    }

    // True when the result holds a value.
    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // The error; only when !ok().
    const StoreError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, StoreError> m_state;
};

// A success without a value, or a StoreError.
template <> class [[nodiscard]] Result<void> final {
public:
    Result() = default;
    Result(StoreError error)
        : m_error(error)
        , m_failed(true)
    {
    }
    Result(Failure failure)
        : m_error(failure)
        , m_failed(true)
    {
    }

    // True on success.
    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // The error; only when !ok().
    const StoreError& error() const { return m_error; }

private:
    StoreError m_error;
    bool m_failed = false;
};

} // namespace brimlet
