#!/usr/bin/env bash
# Will build Vemora.exe and run it under Wine. The Windows application does not
# exist yet, so for now this only says so.
echo "run.sh: Vemora.exe is not built yet; scripts/test.sh builds and tests what exists."
exit 1
