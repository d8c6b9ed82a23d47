#include "client/media/transfer/CTransferFile.h"

#include "lib/tmbl/TmblNdrStream.h"

#include <algorithm>

void CTransferFile::SetPath(const std::string& path)
{
    m_path = path;
    // Both separators: the platform's paths use '/', and a name must never carry a folder.
    size_t slash = path.find_last_of("\\/");
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CTransferFile::Write(TmblNdrStream& stream) const
{
    // Written by hand rather than as a stream string: the stream's own write limit is the chat
    // client's 512, while the header's length field carries up to 32767.
    uint16_t length = static_cast<uint16_t>(std::min(m_name.size(), kNameWriteLimit));
    stream.writeU32(m_transferId);
    stream.writeU32(m_owner);
    stream.writeU16(length);
    stream.writeBytes(length, m_name.data());
    stream.writeU32(m_size);
}

bool CTransferFile::Read(TmblNdrStream& stream)
{
    TmblNdrLimits limits = stream.limits();
    limits.stringRead = kNameReadLimit;
    stream.setLimits(limits);
    return stream.readU32(m_transferId) && stream.readU32(m_owner) && stream.readString(m_name) &&
           stream.readU32(m_size);
}
