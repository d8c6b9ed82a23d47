#pragma once
// A temporary file that only its user can read: made exclusively (O_EXCL, mode 0600) under a
// random name in the folder "tmp" of the home folder, which is the user's own (mode 0700, not a
// link). The file is removed when the object that made it goes.

#include <string>
#include <string_view>

namespace win::files {

class PrivateTempFile
{
public:
    PrivateTempFile() = default;
    ~PrivateTempFile();
    PrivateTempFile(PrivateTempFile&& other) noexcept;
    PrivateTempFile& operator=(PrivateTempFile&& other) noexcept;
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    // A new empty file whose name begins with stem (letters only are kept); check IsOpen, errno
    // tells why it could not be made.
    static PrivateTempFile Create(std::string_view stem);

    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor open for writing; -1 once closed.
    int Descriptor() const { return m_fd; }
    const std::string& Path() const { return m_path; }
    // Closes the descriptor (the file stays until the object goes); false when the close failed.
    bool Close();
    // Closes and removes the file now.
    void Remove();

private:

    int m_fd = -1;
    std::string m_path;
};

// The private folder the temporary files are made in, created when missing; "" when it cannot be
// made or is not the user's own folder.
std::string PrivateTempFolder();

} // namespace win::files
