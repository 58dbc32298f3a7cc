// What the build screen is opened with: the plot that the new arena goes on.
#pragma once

namespace Korvath {

class BuildFormData {
public:
    explicit BuildFormData(int index) : m_Index(index) {}
    [[nodiscard]] int Index() const { return m_Index; }
    void SetIndex(int index) { m_Index = index; }

private:
    int m_Index;
};

}  // namespace Korvath
