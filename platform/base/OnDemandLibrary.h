#pragma once
// A shared library opened the first time its functions are wanted rather than linked: a program
// then loads it, and the libraries it brings, only when it uses it. Each library has a table of
// its functions (a struct of pointers) that a resolve function fills by name:
//
//   void resolveZip(LibrarySymbols& symbols, ZipLibrary& table)
//   {
//       symbols.Resolve("zip_open", table.open);
//       symbols.Resolve("zip_close", table.close);
//   }
//   const ZipLibrary* LoadZip() { return LoadLibraryOnce<ZipLibrary>("libzip.so.4", resolveZip); }

namespace win {

// Looks up functions of one open library and remembers whether one was missing.
class LibrarySymbols
{
public:
    explicit LibrarySymbols(void* library) : m_library(library) {}

    template <typename Function> void Resolve(const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(Address(name));
        m_complete = m_complete && function != nullptr;
    }

    // Whether every function asked for was found.
    bool Complete() const { return m_complete; }

private:
    void* Address(const char* name) const;

    void* m_library;
    bool m_complete = true;
};

// Opens the library by the name the dynamic linker knows it by; nullptr when it is not there.
// It stays loaded for the rest of the process, as a linked library would.
void* OpenLibrary(const char* soname);

// Whether the process has the library loaded, by OpenLibrary or otherwise.
bool LibraryLoaded(const char* soname);

// The library's table, opened and filled by the first call of any thread (later calls wait for it
// and share the answer); nullptr for good when the library or one of its functions is missing.
// One table type stands for one library.
template <typename Table>
const Table* LoadLibraryOnce(const char* soname, void (*resolve)(LibrarySymbols&, Table&))
{
    static const Table* const loaded = [&]() -> const Table* {
        static Table table{};
        void* library = OpenLibrary(soname);
        if (!library)
            return nullptr;
        LibrarySymbols symbols(library);
        resolve(symbols, table);
        return symbols.Complete() ? &table : nullptr;
    }();
    return loaded;
}

} // namespace win
