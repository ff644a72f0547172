#pragma once
// The fuzzer's bytes as the readers receive them.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

inline QByteArray bytesDe(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
