// Keeps the support libraries non-empty before any fixture exists.
