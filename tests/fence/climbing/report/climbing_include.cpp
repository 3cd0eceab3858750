// A report file reaching a sibling foundation past its fence.
#include "../ui/message_service.h"
