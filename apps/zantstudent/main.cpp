// The student edition: the start form presets the role "zeri".
#include "shell/start/startup.h"

int main(int argc, char **argv)
{
    return zant::shell::runZant(argc, argv, zant::shell::Edition::Student);
}
