#pragma once

// The placeholder model a multi-provider publishes when it is given no
// providers. Holds nothing and never notifies.
class NullProvider {};
