// Placeholder until the in-memory file system lands.
#pragma once
