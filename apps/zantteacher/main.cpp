// The teacher edition: the start form presets the role "rivovore".
#include "shared/kit/kindregistry.h"
#include "shell/app/startup.h"

int main(int argc, char **argv)
{
    zant::kit::registerAllKinds(zant::kit::KindRegistry::instance());
    return zant::shell::runZant(argc, argv, zant::shell::Edition::Teacher);
}
