#include <cstdio>

int main()
{
    std::puts("gaussbell: the window is not built yet; the bell core and its tests are.");
    return 0;
}
