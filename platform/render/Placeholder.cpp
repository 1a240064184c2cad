// Placeholder until this library has its first source; delete it then.
