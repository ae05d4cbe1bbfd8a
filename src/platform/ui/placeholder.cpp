// replaced by the user-interface layer
