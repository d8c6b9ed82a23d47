#pragma once
// The null-ended char* array that the exec and spawn calls take, over strings it owns: a program
// and its arguments, or an environment.

#include <string>
#include <vector>

namespace win::test {

class ArgVector
{
public:
    explicit ArgVector(std::vector<std::string> items) : m_items(std::move(items))
    {
        for (std::string& item : m_items)
            m_pointers.push_back(item.data());
        m_pointers.push_back(nullptr);
    }
    // The program first, then its arguments.
    ArgVector(const std::string& program, const std::vector<std::string>& args)
        : ArgVector(Joined(program, args))
    {
    }
    ArgVector(const ArgVector&) = delete;
    ArgVector& operator=(const ArgVector&) = delete;

    char** data() { return m_pointers.data(); }

private:
    static std::vector<std::string> Joined(const std::string& program, const std::vector<std::string>& args)
    {
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }

    std::vector<std::string> m_items;
    std::vector<char*> m_pointers;
};

} // namespace win::test
