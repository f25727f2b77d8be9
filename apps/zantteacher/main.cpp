// The teacher edition: the start form presets the role "rivovore".
#include "shell/start/startup.h"

int main(int argc, char **argv)
{
    return zant::shell::runZant(argc, argv, zant::shell::Edition::Teacher);
}
